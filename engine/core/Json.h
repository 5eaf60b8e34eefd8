#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// JSON values keep their member order: data files are read in the order they were written, and
// the save file writes its members in a fixed order.
using Json = nlohmann::ordered_json;

// How deep arrays and objects may nest in a data or save file: far beyond anything authored,
// well short of what would exhaust the stack of code that walks the value.
inline constexpr int kMaxJsonDepth = 256;

// Parses JSON text with comments allowed. A syntax error, a number outside the range of a double
// or nesting deeper than `maxDepth` becomes a DataError naming `fileLabel` with the line and
// column (and, for a number, the member it belongs to).
Json ParseJson(std::string_view text, const std::string& fileLabel, int maxDepth = kMaxJsonDepth);
// Reads and parses a file; an unreadable file is a DataError too.
Json ReadJsonFile(const std::filesystem::path& path, const std::string& fileLabel, int maxDepth = kMaxJsonDepth);
// "a number", "a string", ... for error messages.
std::string DescribeJsonType(const Json& value);

}  // namespace engine
