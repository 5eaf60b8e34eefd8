#pragma once

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "game/core/Log.h"

namespace Brenvik::Systems::Utility::StringExtensions {

// The text readers the conversions use, declared here rather than by including StringExtensions.h,
// whose NumberParse is built on these conversions.
std::optional<long long> TryLongParse(std::string_view text);
std::optional<double> TryDoubleParse(std::string_view text);

}  // namespace Brenvik::Systems::Utility::StringExtensions

namespace Brenvik::Systems::Utility::IConvertibleExtensions {

// Conversions between numbers, booleans and text, the platform's standard way: text is parsed in the
// invariant culture ("True"/"False" for booleans), floating values round to the nearest integer with
// halves to the even neighbour, and a value outside the target's range is an error. To throws
// std::invalid_argument or std::overflow_error; the other forms return a fallback instead.
template <class T, class V>
T To(const V& value) {
  using Source = std::remove_cvref_t<V>;
  if constexpr (std::is_same_v<T, std::string>) {
    return Log::Text(value);
  } else if constexpr (std::is_convertible_v<const Source&, std::string_view>) {
    const std::string_view text(value);
    if constexpr (std::is_same_v<T, bool>) {
      std::string lowered;
      for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      if (lowered == "true") return true;
      if (lowered == "false") return false;
      throw std::invalid_argument("\"" + std::string(text) + "\" is not a boolean");
    } else if constexpr (std::is_integral_v<T>) {
      const auto parsed = StringExtensions::TryLongParse(text);
      if (!parsed) throw std::invalid_argument("\"" + std::string(text) + "\" is not an integer");
      return To<T>(*parsed);
    } else {
      const auto parsed = StringExtensions::TryDoubleParse(text);
      if (!parsed) throw std::invalid_argument("\"" + std::string(text) + "\" is not a number");
      return static_cast<T>(*parsed);
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    return value != Source{};
  } else if constexpr (std::is_same_v<Source, bool>) {
    return static_cast<T>(value ? 1 : 0);
  } else if constexpr (std::is_integral_v<T> && std::is_floating_point_v<Source>) {
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (!(rounded >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
          rounded <= static_cast<double>(std::numeric_limits<T>::max()))) {
      throw std::overflow_error("value out of range");
    }
    return static_cast<T>(rounded);
  } else if constexpr (std::is_integral_v<T> && std::is_integral_v<Source>) {
    if (!std::in_range<T>(value)) throw std::overflow_error("value out of range");
    return static_cast<T>(value);
  } else {
    return static_cast<T>(value);
  }
}

template <class T, class V>
std::optional<T> ToOrNull(const V& value) {
  try {
    return To<T>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

template <class T, class V>
T ToOrDefault(const V& value) {
  return ToOrNull<T>(value).value_or(T{});
}

template <class T, class V>
bool ToOrDefault(const V& value, T& result) {
  const std::optional<T> converted = ToOrNull<T>(value);
  result = converted.value_or(T{});
  return converted.has_value();
}

template <class T, class V>
bool ToOrNull(const V& value, std::optional<T>& result) {
  result = ToOrNull<T>(value);
  return result.has_value();
}

template <class T, class V>
bool ToOrOther(const V& value, T& result, const T& other) {
  const std::optional<T> converted = ToOrNull<T>(value);
  result = converted.value_or(other);
  return converted.has_value();
}

}  // namespace Brenvik::Systems::Utility::IConvertibleExtensions
