#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where the game keeps the player's files (save file, log): `--data-dir`, otherwise
// $XDG_DATA_HOME/ironcourse, otherwise ~/.local/share/ironcourse. Created when first asked for.
class AppDataDirectory {
 public:
  static void Configure(std::optional<std::filesystem::path> chosen);
  // The directory, created if missing. Throws std::filesystem::filesystem_error when it cannot be.
  static const std::filesystem::path& Path();
  // The directory the game would use with no --data-dir, from the environment.
  static std::filesystem::path DefaultPath();
};

}  // namespace engine
