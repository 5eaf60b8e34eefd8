#pragma once

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/AppDataDirectory.h"

namespace testing_support {

// A fresh, empty data directory for one test ("<temp>/ironcourse-<name>-<pid>"), made the game's
// data directory while it exists and removed with everything in it afterwards.
class ScratchDataDirectory {
 public:
  explicit ScratchDataDirectory(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("ironcourse-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    engine::AppDataDirectory::Configure(path);
  }
  ~ScratchDataDirectory() {
    engine::AppDataDirectory::Configure(std::nullopt);
    std::filesystem::remove_all(path);
  }
  ScratchDataDirectory(const ScratchDataDirectory&) = delete;
  ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

  const std::filesystem::path path;
};

}  // namespace testing_support
