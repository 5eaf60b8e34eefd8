#pragma once

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// Reads the text of a flag's value, all of it: whole numbers in decimal ("3x", "+3" and "3.0" are
// not), finite decimal numbers, non-empty paths.
template <class T>
std::optional<T> ParseFlagValue(std::string_view text) {
  if constexpr (std::is_same_v<T, std::filesystem::path>) {
    if (text.empty()) return std::nullopt;
    return std::filesystem::path(text);
  } else {
    static_assert(std::is_arithmetic_v<T>, "flag values are numbers or paths");
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
  }
}

}  // namespace engine
