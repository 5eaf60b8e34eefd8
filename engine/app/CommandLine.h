#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace engine {

// The flags of the ironcourse executable.
struct CommandLine {
  bool help = false;
  bool headless = false;
  bool autoplay = false;
  bool validate = false;
  bool schema = false;
  std::optional<int> level;
  std::optional<std::uint32_t> seed;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<int> scene;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> report;
  std::optional<std::filesystem::path> audioOut;
  std::optional<std::filesystem::path> assets;
};

// The parsed flags, or the reason they could not be parsed.
std::variant<CommandLine, std::string> ParseCommandLine(std::span<const char* const> arguments);
std::string Usage();

}  // namespace engine
