#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "game/core/utility/IConvertibleExtensions.h"

namespace Brenvik::Systems::Utility::StringExtensions {

// True for no text or the empty text.
bool EmptyOrNull(const char* text);
bool EmptyOrNull(const std::string& text);
bool EmptyOrNull(const std::optional<std::string>& text);

// Numbers are read in the invariant culture: optional white space around, an optional sign, "." as
// the decimal point, an optional exponent for floats; no thousands separators. A number beyond the
// range of the type does not parse.
std::optional<int> TryIntParse(std::string_view text);
std::optional<long long> TryLongParse(std::string_view text);
std::optional<float> TryFloatParse(std::string_view text);
std::optional<double> TryDoubleParse(std::string_view text);
// "YYYY-MM-DD", optionally followed by "THH:MM:SS" or " HH:MM:SS" and "Z"; read as UTC.
std::optional<std::chrono::system_clock::time_point> TryDateTimeParse(std::string_view text);

bool TryParse(std::string_view text, double& value);
bool TryParse(std::string_view text, float& value);
bool TryParse(std::string_view text, int& value);

// The parsed value, or 0 when the text does not parse.
int IntParse(std::string_view text);
float FloatParse(std::string_view text);
double DoubleParse(std::string_view text);

// The text read as an int, else as a float, else as a double, converted to T (IConvertibleExtensions::To,
// which throws std::overflow_error when the number does not fit T). Text that is none of them throws
// std::invalid_argument.
template <class T>
T NumberParse(std::string_view text) {
  if (const auto whole = TryIntParse(text)) return IConvertibleExtensions::To<T>(*whole);
  if (const auto single = TryFloatParse(text)) return IConvertibleExtensions::To<T>(*single);
  if (const auto precise = TryDoubleParse(text)) return IConvertibleExtensions::To<T>(*precise);
  throw std::invalid_argument("The passed in string: [" + std::string(text) +
                              "] is not an int, float, or even double and you are trying to parse it. Use TryParse "
                              "instead.");
}

// An enumeration member by name: true and the member when `text` names one.
template <engine::NamedEnum E>
bool TryParse(std::string_view text, E& value) {
  const auto found = engine::EnumFromName<E>(text);
  if (found) value = *found;
  return found.has_value();
}

// The words split at single spaces, in reverse order, joined by single spaces.
std::string ReversedWords(std::string_view text);
// The text with its first character in upper case; the empty text fails.
std::string FirstLetterToUpperCase(std::string_view text);

}  // namespace Brenvik::Systems::Utility::StringExtensions
