#include "engine/core/Json.h"

#include <fstream>
#include <sstream>

#include "engine/core/DataError.h"

namespace engine {
namespace {

std::string LineAndColumn(std::string_view text, std::size_t byteOffset) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

Json ParseJson(std::string_view text, const std::string& fileLabel) {
  try {
    return Json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& error) {
    // The parser reports the offset one past the byte it stopped at.
    const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    std::string reason = error.what();
    if (const auto colon = reason.rfind(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    throw DataError({fileLabel, "", "", ""}, "malformed JSON at " + LineAndColumn(text, offset) + ": " + reason);
  }
}

Json ReadJsonFile(const std::filesystem::path& path, const std::string& fileLabel) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError({fileLabel, "", "", ""}, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), fileLabel);
}

std::string DescribeJsonType(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

}  // namespace engine
