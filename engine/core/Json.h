#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// JSON values keep their member order: data files are read in the order they were written, and
// the save file writes its members in a fixed order.
using Json = nlohmann::ordered_json;

// Parses JSON text with comments allowed. A syntax error becomes a DataError naming `fileLabel`
// with the line and column.
Json ParseJson(std::string_view text, const std::string& fileLabel);
// Reads and parses a file; an unreadable file is a DataError too.
Json ReadJsonFile(const std::filesystem::path& path, const std::string& fileLabel);
// "a number", "a string", ... for error messages.
std::string DescribeJsonType(const Json& value);

}  // namespace engine
