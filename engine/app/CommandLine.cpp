/*
 * Turns the argument list into a CommandLine and prints the matching help from the same flag
 * tables. For each argument the parser splits off an "=value", asks FindRule for the flag's rule,
 * and lets the rule's store function convert and keep the value. Engine flags go into typed
 * members, game flags stay as text in `gameFlags`. The first problem ends parsing with a message
 * instead of a CommandLine. The overloads without a flag list use those of the registered hook.
 */
#include "engine/app/CommandLine.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/app/FlagValue.h"
#include "engine/app/GameFlag.h"
#include "engine/app/GameHook.h"

namespace engine {
namespace {

// Stores an engine flag's value; false when the text is not one the flag takes.
using Store = bool (*)(CommandLine&, std::string_view);

struct EngineFlag {
  std::string_view name;
  // What --help shows after the name; empty for a switch.
  std::string_view valueName;
  std::string_view help;
  Store store;
  std::string_view alias = {};
};

// The member is a template argument, so each flag gets its own plain function that fits the Store
// pointer in the table.
template <bool CommandLine::*Member>
bool Switch(CommandLine& line, std::string_view /*value*/) {
  line.*Member = true;
  return true;
}

// A number from 0, or a path.
template <auto Member>
bool Value(CommandLine& line, std::string_view text) {
  using T = typename std::remove_reference_t<decltype(line.*Member)>::value_type;
  std::optional<T> value = ParseFlagValue<T>(text);
  // Drops negative numbers: "-5" parses as a signed frame count and is refused here. For the
  // unsigned seed, the parser already refuses the minus sign.
  if constexpr (std::is_arithmetic_v<T>) {
    if (value && *value < T{}) value.reset();
  }
  if (!value) return false;
  line.*Member = std::move(*value);
  return true;
}

// In the order --help lists them. One more engine flag: a member of CommandLine and a line here.
constexpr EngineFlag kEngineFlags[] = {
    {"--headless", "", "no window, no audio device; fixed 1/60 s frames (same seed and input, same run)",
     Switch<&CommandLine::headless>},
    {"--frames", "N", "stop after N frames", Value<&CommandLine::frames>},
    {"--seconds", "S", "stop after S seconds of frames (headless: 60 frames per second)", Value<&CommandLine::seconds>},
    {"--seed", "S", "seed of the random source (default: 1 headless, the clock otherwise)", Value<&CommandLine::seed>},
    {"--scene", "N", "start with scene N of the scene list (default 0, the game)", Value<&CommandLine::scene>},
    {"--screenshot", "FILE", "write the last frame to FILE as PNG (also headless, rendered offscreen)",
     Value<&CommandLine::screenshot>},
    {"--audio-out", "FILE", "headless: mix the game's sound into the WAV file FILE", Value<&CommandLine::audioOut>},
    {"--report", "FILE", "write a JSON record of the run to FILE (docs/run-report.md)", Value<&CommandLine::report>},
    {"--data-dir", "DIR", "where the save file and the log live (default $XDG_DATA_HOME/ironcourse)",
     Value<&CommandLine::dataDir>},
    {"--assets", "DIR", "read the game's data from DIR instead of the shipped assets/", Value<&CommandLine::assets>},
    {"--validate", "", "load every asset, template and scene, report every error, exit non-zero on any",
     Switch<&CommandLine::validate>},
    {"--schema", "", "print every registered type with its fields as JSON, and exit", Switch<&CommandLine::schema>},
    {"--help", "", "show this text", Switch<&CommandLine::help>, "-h"},
};

// How one flag of either kind is read.
struct FlagRule {
  bool takesValue = false;
  std::function<bool(CommandLine&, std::string_view)> store;
};

// Engine flags are searched first, so a game flag with the same name or alias would never be
// reached.
std::optional<FlagRule> FindRule(std::string_view name, std::span<const GameFlag* const> gameFlags) {
  for (const EngineFlag& flag : kEngineFlags) {
    if (name == flag.name || (!flag.alias.empty() && name == flag.alias)) {
      return FlagRule{.takesValue = !flag.valueName.empty(), .store = flag.store};
    }
  }
  for (const GameFlag* flag : gameFlags) {
    if (name != flag->Name()) continue;
    // Keeps a bare pointer to the flag, which relies on game flags living for the whole program. A
    // switch is not asked to accept anything, as its Accepts returns false.
    const auto store = [flag](CommandLine& line, std::string_view text) {
      if (flag->TakesValue() && !flag->Accepts(text)) return false;
      // A flag given twice keeps its last value, as the engine's flags do.
      line.gameFlags.insert_or_assign(flag->Name(), std::string(text));
      return true;
    };
    return FlagRule{.takesValue = flag->TakesValue(), .store = store};
  }
  return std::nullopt;
}

std::vector<const GameFlag*> RegisteredGameFlags() {
  const GameHook* game = GameHook::Registered();
  return game != nullptr ? game->Flags() : std::vector<const GameFlag*>{};
}

void AppendFlagLine(std::string& text, std::string left, std::string_view help) {
  constexpr std::size_t kHelpColumn = 22;
  left.insert(0, "  ");
  // Pads to the help column, but leaves at least two spaces: "  --headless" is 12 characters and
  // gets 10, while an entry of 27 gets 2 and pushes its help text to the right.
  left.append(left.size() + 2 <= kHelpColumn ? kHelpColumn - left.size() : 2, ' ');
  text += left;
  text += help;
  text += '\n';
}

std::string FlagAndValue(std::string_view name, std::string_view valueName) {
  return valueName.empty() ? std::string(name) : std::string(name) + " " + std::string(valueName);
}

}  // namespace

std::variant<CommandLine, std::string> ParseCommandLine(std::span<const char* const> arguments) {
  const std::vector<const GameFlag*> gameFlags = RegisteredGameFlags();
  return ParseCommandLine(arguments, gameFlags);
}

std::variant<CommandLine, std::string> ParseCommandLine(std::span<const char* const> arguments,
                                                        std::span<const GameFlag* const> gameFlags) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string flag = arguments[i];
    std::optional<std::string> value;
    // Splits at the first "=", so `--report=a=b.json` yields the value "a=b.json". Short forms
    // such as -h are not split.
    if (const auto equals = flag.find('='); flag.starts_with("--") && equals != std::string::npos) {
      value = flag.substr(equals + 1);
      flag.resize(equals);
    }
    const std::optional<FlagRule> rule = FindRule(flag, gameFlags);
    if (!rule) return "unknown flag: " + std::string(arguments[i]);
    if (!rule->takesValue) {
      // `--headless=1` is an error, and so is `--headless=`, because an empty value still counts
      // as given.
      if (value) return "the flag " + flag + " takes no value";
      rule->store(line, "");
      continue;
    }
    if (!value) {
      // Just a leading "--" marks the next argument as a flag: "-5" is taken as a value and left
      // to the store function to judge. A path that starts with "--" has to be given with "=".
      if (i + 1 >= arguments.size() || std::string_view(arguments[i + 1]).starts_with("--")) {
        return "the flag " + flag + " needs a value";
      }
      // Advances the loop index too, so the value is not read again as a flag.
      value = arguments[++i];
    }
    if (!rule->store(line, *value)) return "the flag " + flag + " does not take \"" + *value + "\"";
  }
  return line;
}

std::string Usage() {
  const std::vector<const GameFlag*> gameFlags = RegisteredGameFlags();
  return Usage(gameFlags);
}

std::string Usage(std::span<const GameFlag* const> gameFlags) {
  std::string text =
      "Usage: ironcourse [flags]\n\n"
      "Plays Iron Course, an on-rails tank shooter, in a portrait window (mouse = finger).\n\n";
  for (const EngineFlag& flag : kEngineFlags) {
    std::string left = FlagAndValue(flag.name, flag.valueName);
    if (!flag.alias.empty()) left += ", " + std::string(flag.alias);
    AppendFlagLine(text, std::move(left), flag.help);
  }
  for (const GameFlag* flag : gameFlags) {
    AppendFlagLine(text, FlagAndValue(flag->Name(), flag->ValueName()), flag->Help());
  }
  text +=
      "\nIn the window: Esc pauses and resumes, F3 shows the frame time, F11 switches fullscreen, F12\n"
      "saves a screenshot in the data directory's screenshots/ folder.\n\n"
      "Exit codes: 0 success, 1 broken data or a failed run, 2 unknown or malformed flags.\n";
  return text;
}

}  // namespace engine
