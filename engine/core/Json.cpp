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

// The parser's own words without its exception prefix, its position (we give ours) or the bytes
// it last read (they may be anything, even broken UTF-8).
std::string ParserReason(const std::string& what) {
  std::string reason = what;
  if (const auto bracket = reason.find("] "); reason.starts_with("[json.exception.") && bracket != std::string::npos) {
    reason = reason.substr(bracket + 2);
  }
  if (reason.starts_with("parse error")) {
    if (const auto colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
  }
  if (const auto lastRead = reason.find("; last read:"); lastRead != std::string::npos) reason.resize(lastRead);
  return reason;
}

// Builds the value like the library's own parser, but refuses nesting beyond a cap (deep trees
// would exhaust the stack of whoever walks them later) and turns every parser complaint, numbers
// out of range included, into a DataError at the line and column where it happened.
class BoundedJsonBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  BoundedJsonBuilder(Json& result, std::string_view text, const std::string& fileLabel, int maxDepth)
      : Base(result, true), text_(text), fileLabel_(fileLabel), maxDepth_(maxDepth) {}

  bool start_object(std::size_t elements) { return Enter() && Base::start_object(elements); }
  bool start_array(std::size_t elements) { return Enter() && Base::start_array(elements); }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  bool key(Json::string_t& name) {
    lastKey_ = name;
    return Base::key(name);
  }
  [[noreturn]] bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                                const nlohmann::detail::exception& error) {
    // The parser reports the offset one past the byte it stopped at.
    const std::size_t offset = position > 0 ? position - 1 : 0;
    const bool outOfRange = error.id == 406;
    throw DataError({fileLabel_, "", "", outOfRange ? lastKey_ : ""},
                    (outOfRange ? "number out of range at " : "malformed JSON at ") + LineAndColumn(text_, offset) +
                        ": " + ParserReason(error.what()));
  }

 private:
  bool Enter() {
    if (++depth_ <= maxDepth_) return true;
    throw DataError({fileLabel_, "", "", ""}, "nested deeper than " + std::to_string(maxDepth_) + " levels");
  }

  std::string_view text_;
  const std::string& fileLabel_;
  int maxDepth_;
  int depth_ = 0;
  std::string lastKey_;
};

}  // namespace

Json ParseJson(std::string_view text, const std::string& fileLabel, int maxDepth) {
  // The parser takes a NUL byte for the end of the text and would accept whatever follows it.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    throw DataError({fileLabel, "", "", ""}, "malformed JSON at " + LineAndColumn(text, nul) + ": a NUL byte");
  }
  Json result;
  BoundedJsonBuilder builder(result, text, fileLabel, maxDepth);
  Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, true, true);
  return result;
}

Json ReadJsonFile(const std::filesystem::path& path, const std::string& fileLabel, int maxDepth) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError({fileLabel, "", "", ""}, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseJson(text.str(), fileLabel, maxDepth);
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
