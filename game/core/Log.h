#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Brenvik::Systems::Utility {

// The game's levelled log: every line is prefix + ": " + message on the platform log. The game
// always uses the empty prefix and level 0, so its lines begin with ": ".
class Log {
 public:
  // Calls with a level below this threshold write nothing; nothing in the game changes it.
  static inline int _logLevel = 0;

  static void Message(std::string_view message, std::string_view prefix = "", int level = 0);
  // `format` is a composite format: "{0}", "{1}" ... stand for the arguments ("{{" and "}}" for
  // braces); booleans read "True" and "False".
  template <class... Args>
    requires(sizeof...(Args) > 0)
  static void Message(std::string_view format, std::string_view prefix, int level, const Args&... args) {
    if (level < _logLevel) return;
    Message(Format(format, {Text(args)...}), prefix, level);
  }
  static void Warning(std::string_view message, std::string_view prefix = "", int level = 0);
  static void Error(std::string_view message, std::string_view prefix = "", int level = 0);
  static void TemporaryCode(int level = 0);

  // Throws std::invalid_argument for an unclosed "{", a placeholder that is not a number, or one
  // without an argument.
  static std::string Format(std::string_view format, const std::vector<std::string>& arguments);

  template <class T>
  static std::string Text(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
      return FloatText(static_cast<double>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
      return std::to_string(value);
    } else {
      return std::string(value);
    }
  }

 private:
  static std::string FloatText(double value);
};

}  // namespace Brenvik::Systems::Utility
