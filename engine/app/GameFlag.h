#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/app/CommandLine.h"
#include "engine/app/FlagValue.h"

namespace engine {

// A flag the game adds to the ironcourse command line; its hook lists them (GameHook.h). The
// parser checks a flag's value with Accepts and keeps its text in CommandLine::gameFlags; the game
// reads it back, typed, through the same flag object. The game's flags are objects at namespace
// scope that live for the whole program.
class GameFlag {
 public:
  GameFlag(const GameFlag&) = delete;
  GameFlag& operator=(const GameFlag&) = delete;

  const std::string& Name() const { return name_; }
  // What --help shows after the name ("N", "FILE"); empty for a switch.
  const std::string& ValueName() const { return valueName_; }
  // One line for --help.
  const std::string& Help() const { return help_; }
  bool TakesValue() const { return !valueName_.empty(); }
  // Whether `value` is one this flag takes (never asked of a switch).
  virtual bool Accepts(std::string_view value) const = 0;
  bool Given(const CommandLine& line) const { return line.gameFlags.contains(name_); }

 protected:
  GameFlag(std::string name, std::string valueName, std::string help)
      : name_(std::move(name)), valueName_(std::move(valueName)), help_(std::move(help)) {}
  virtual ~GameFlag() = default;

 private:
  std::string name_;
  std::string valueName_;
  std::string help_;
};

// A flag without a value: given or not.
class GameSwitch final : public GameFlag {
 public:
  GameSwitch(std::string name, std::string help) : GameFlag(std::move(name), "", std::move(help)) {}
  bool Accepts(std::string_view /*value*/) const override { return false; }
};

// A flag with a value of type T (a number, within [minimum, maximum], or a path).
template <class T>
class GameValueFlag final : public GameFlag {
 public:
  GameValueFlag(std::string name, std::string valueName, std::string help) requires(!std::is_arithmetic_v<T>)
      : GameFlag(std::move(name), std::move(valueName), std::move(help)) {}
  GameValueFlag(std::string name, std::string valueName, std::string help, T minimum,
                T maximum = std::numeric_limits<T>::max()) requires std::is_arithmetic_v<T>
      : GameFlag(std::move(name), std::move(valueName), std::move(help)), range_(std::pair(minimum, maximum)) {}

  bool Accepts(std::string_view value) const override { return Read(value).has_value(); }
  // The value given on `line`, or nothing when the flag was not given.
  std::optional<T> Value(const CommandLine& line) const {
    const auto given = line.gameFlags.find(Name());
    return given != line.gameFlags.end() ? Read(given->second) : std::nullopt;
  }

 private:
  std::optional<T> Read(std::string_view text) const {
    std::optional<T> value = ParseFlagValue<T>(text);
    if (value && range_ && (*value < range_->first || *value > range_->second)) return std::nullopt;
    return value;
  }

  std::optional<std::pair<T, T>> range_;
};

}  // namespace engine
