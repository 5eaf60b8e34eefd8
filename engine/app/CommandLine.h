#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace engine {

class GameFlag;

// The flags of the ironcourse executable: the engine's, typed, and the game's as given.
struct CommandLine {
  bool help = false;
  bool headless = false;
  bool validate = false;
  bool schema = false;
  std::optional<std::uint32_t> seed;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<int> scene;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> report;
  std::optional<std::filesystem::path> audioOut;
  std::optional<std::filesystem::path> assets;
  // The game's flags that were given: name → value text (empty for a switch), already checked by
  // the flag. The game reads them back typed through its GameFlag objects.
  std::map<std::string, std::string, std::less<>> gameFlags;
};

// The parsed flags, or the reason they could not be parsed (naming the flag). A value is the next
// argument or follows "=" (`--level=3`); a next argument that is itself a flag ("--...") is not
// taken as a value. `gameFlags` are the flags the game adds; by default those of the registered
// game hook.
std::variant<CommandLine, std::string> ParseCommandLine(std::span<const char* const> arguments);
std::variant<CommandLine, std::string> ParseCommandLine(std::span<const char* const> arguments,
                                                        std::span<const GameFlag* const> gameFlags);
// The --help text: every flag, the engine's then the game's, one line each.
std::string Usage();
std::string Usage(std::span<const GameFlag* const> gameFlags);

}  // namespace engine
