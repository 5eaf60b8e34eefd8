/*
 * Turns text into numbers and dates, and reshapes text by its words or first letter. The number
 * parsers share one path: the text is trimmed, a leading plus is dropped, and std::from_chars must
 * then use up all that is left. The int parser narrows the long long result and the float parser
 * the double result, each after a range check. Failure travels as an empty optional, which the
 * numeric TryParse overloads and the plain Parse functions turn into 0.
 */
#include "game/core/utility/StringExtensions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <limits>
#include <sstream>
#include <vector>

namespace Brenvik::Systems::Utility::StringExtensions {
namespace {

// The casts matter: std::isspace is undefined for negative values, which a plain char can hold for
// non-ASCII bytes. The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The trimmed text without a leading '+' (which from_chars does not take); nullopt for "+-1".
std::optional<std::string_view> NumberBody(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  return text;
}

// `format` is empty for integers and holds a std::chars_format for floating point, so one body
// serves both kinds of from_chars.
template <class T>
std::optional<T> ParseWith(std::string_view text, auto... format) {
  const auto body = NumberBody(text);
  if (!body || body->empty()) return std::nullopt;
  // The minus is skipped for this check only; from_chars reads it itself. A lone "-" has size 1
  // and firstDigit 1, so it is refused below.
  const std::size_t firstDigit = body->front() == '-' ? 1 : 0;
  // Only digits and a point may start a number ("inf" and "nan" are words, not numbers).
  if (firstDigit >= body->size() || !(std::isdigit(static_cast<unsigned char>((*body)[firstDigit])) || (*body)[firstDigit] == '.')) {
    return std::nullopt;
  }
  T value{};
  const char* end = body->data() + body->size();
  const auto [stop, error] = std::from_chars(body->data(), end, value, format...);
  // Stopping before the end means stray characters: "12abc" stops after 12, and "1.5" read as long
  // long stops at the point, so both fail.
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

}  // namespace

bool EmptyOrNull(const char* text) { return text == nullptr || *text == '\0'; }
bool EmptyOrNull(const std::string& text) { return text.empty(); }
bool EmptyOrNull(const std::optional<std::string>& text) { return !text || text->empty(); }

std::optional<long long> TryLongParse(std::string_view text) { return ParseWith<long long>(text); }

std::optional<int> TryIntParse(std::string_view text) {
  // Read wide so that the range can be checked before narrowing: 3000000000 fits a long long but
  // not a 32-bit int, and gives nullopt.
  const auto value = TryLongParse(text);
  if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::optional<double> TryDoubleParse(std::string_view text) {
  return ParseWith<double>(text, std::chars_format::general);
}

std::optional<float> TryFloatParse(std::string_view text) {
  const auto value = TryDoubleParse(text);
  // A number beyond the float range is not a float (it would read as infinity).
  if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<std::chrono::system_clock::time_point> TryDateTimeParse(std::string_view text) {
  std::string trimmed(Trim(text));
  // None of the formats below has a place for the "Z", so it has to go first.
  if (!trimmed.empty() && trimmed.back() == 'Z') trimmed.pop_back();
  for (const char* format : {"%Y-%m-%dT%H:%M:%S", "%Y-%m-%d %H:%M:%S", "%Y-%m-%d"}) {
    // Cleared for each attempt, so a format that failed halfway leaves nothing behind, and a date
    // alone means midnight.
    std::tm parts{};
    std::istringstream in(trimmed);
    in >> std::get_time(&parts, format);
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) continue;
    return std::chrono::system_clock::from_time_t(timegm(&parts));
  }
  return std::nullopt;
}

bool TryParse(std::string_view text, double& value) {
  const auto parsed = TryDoubleParse(text);
  // A failed parse overwrites the caller's value with 0, unlike the enumeration overload, which
  // leaves it as it was.
  value = parsed.value_or(0.0);
  return parsed.has_value();
}

bool TryParse(std::string_view text, float& value) {
  const auto parsed = TryFloatParse(text);
  value = parsed.value_or(0.0f);
  return parsed.has_value();
}

bool TryParse(std::string_view text, int& value) {
  const auto parsed = TryIntParse(text);
  value = parsed.value_or(0);
  return parsed.has_value();
}

int IntParse(std::string_view text) { return TryIntParse(text).value_or(0); }
float FloatParse(std::string_view text) { return TryFloatParse(text).value_or(0.0f); }
double DoubleParse(std::string_view text) { return TryDoubleParse(text).value_or(0.0); }

// Empty words are kept, so runs of spaces survive: "a  b" splits into "a", "" and "b" and gives "b
// a".
std::string ReversedWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ', start)) {
    words.push_back(text.substr(start, space - start));
    start = space + 1;
  }
  words.push_back(text.substr(start));
  std::string reversed;
  for (auto word = words.rbegin(); word != words.rend(); ++word) {
    // The second test covers a leading empty word, when `reversed` is still empty: "a " splits
    // into "a" and "", and gives " a".
    if (!reversed.empty() || word != words.rbegin()) reversed += ' ';
    reversed += *word;
  }
  return reversed;
}

std::string FirstLetterToUpperCase(std::string_view text) {
  // front() on an empty string is undefined, so this check must come first.
  if (text.empty()) throw std::invalid_argument("There is no first letter");
  std::string result(text);
  result.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(result.front())));
  return result;
}

}  // namespace Brenvik::Systems::Utility::StringExtensions
