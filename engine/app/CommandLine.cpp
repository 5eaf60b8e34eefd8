#include "engine/app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc{} && stop == end;
}

bool ParseSeconds(const std::string& text, double& value) {
  try {
    std::size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size() && std::isfinite(value) && value >= 0.0;
  } catch (const std::exception&) {
    return false;
  }
}

using ValueSetter = std::function<bool(CommandLine&, const std::string&)>;

const std::map<std::string, bool CommandLine::*, std::less<>>& Switches() {
  static const std::map<std::string, bool CommandLine::*, std::less<>> switches{
      {"--help", &CommandLine::help},         {"-h", &CommandLine::help},
      {"--headless", &CommandLine::headless}, {"--autoplay", &CommandLine::autoplay},
      {"--validate", &CommandLine::validate}, {"--schema", &CommandLine::schema}};
  return switches;
}

template <class T, class Member>
ValueSetter NonNegative(Member member) {
  return [member](CommandLine& line, const std::string& text) {
    T value{};
    if (!ParseNumber(text, value) || value < 0) return false;
    line.*member = value;
    return true;
  };
}

ValueSetter PathValue(std::optional<std::filesystem::path> CommandLine::*member) {
  return [member](CommandLine& line, const std::string& text) {
    if (text.empty()) return false;
    line.*member = std::filesystem::path(text);
    return true;
  };
}

const std::map<std::string, ValueSetter, std::less<>>& Options() {
  static const std::map<std::string, ValueSetter, std::less<>> options{
      {"--level", NonNegative<int>(&CommandLine::level)},
      {"--seed", NonNegative<std::uint32_t>(&CommandLine::seed)},
      {"--frames", NonNegative<std::int64_t>(&CommandLine::frames)},
      {"--scene", NonNegative<int>(&CommandLine::scene)},
      {"--seconds",
       [](CommandLine& line, const std::string& text) {
         double value = 0.0;
         if (!ParseSeconds(text, value)) return false;
         line.seconds = value;
         return true;
       }},
      {"--screenshot", PathValue(&CommandLine::screenshot)},
      {"--data-dir", PathValue(&CommandLine::dataDir)},
      {"--report", PathValue(&CommandLine::report)},
      {"--audio-out", PathValue(&CommandLine::audioOut)},
      {"--assets", PathValue(&CommandLine::assets)},
  };
  return options;
}

}  // namespace

std::variant<CommandLine, std::string> ParseCommandLine(std::span<const char* const> arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string flag = arguments[i];
    std::optional<std::string> value;
    if (const auto equals = flag.find('='); flag.starts_with("--") && equals != std::string::npos) {
      value = flag.substr(equals + 1);
      flag.resize(equals);
    }
    if (const auto found = Switches().find(flag); found != Switches().end()) {
      if (value) return "the flag " + flag + " takes no value";
      line.*(found->second) = true;
      continue;
    }
    const auto option = Options().find(flag);
    if (option == Options().end()) return "unknown flag: " + std::string(arguments[i]);
    if (!value) {
      if (i + 1 >= arguments.size()) return "the flag " + flag + " needs a value";
      value = arguments[++i];
    }
    if (!option->second(line, *value)) return "the flag " + flag + " does not take \"" + *value + "\"";
  }
  return line;
}

std::string Usage() {
  return R"(Usage: ironcourse [flags]

Plays Iron Course, an on-rails tank shooter, in a portrait window (mouse = finger).

  --headless          run without a window and without an audio device, on a fixed 1/60 s
                      frame clock (the same seed and input give the same run)
  --frames N          stop after N frames
  --seconds S         stop after S seconds of frames (headless: 60 frames per second)
  --seed S            seed of the random source (default: 1 headless, the clock otherwise)
  --scene N           start with scene N of the scene list (default 0, the game)
  --level N           start at level N (counted from 0)
  --autoplay          let the built-in player play
  --screenshot FILE   write the last frame to FILE as PNG (also headless, rendered offscreen)
  --audio-out FILE    headless: mix the game's sound into the WAV file FILE
  --report FILE       write a JSON summary of the run to FILE
  --data-dir DIR      where the save file and the log live
                      (default $XDG_DATA_HOME/ironcourse, else ~/.local/share/ironcourse)
  --assets DIR        read the game's data from DIR instead of the shipped assets/
  --validate          load every asset, template and scene, report every error, and exit
                      (non-zero when there is any)
  --schema            print every registered type with its fields as JSON, and exit
  --help, -h          show this text

--level and --autoplay are accepted by this build but only take effect once the game's levels
are built in; until then they are ignored with a warning.

In the window: Esc pauses and resumes, F3 shows the frame time, F11 switches fullscreen, F12
saves a screenshot in the data directory's screenshots/ folder.

Exit codes: 0 success, 1 broken data or a failed run, 2 unknown or malformed flags.
)";
}

}  // namespace engine
