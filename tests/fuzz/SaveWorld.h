#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/app/World.h"
#include "game/progress/StorageSystem.h"

namespace fuzzing {

// A world with the game's storage system keeping every kind of stored value (int, bool, float,
// string, vector and a gift) in `folder`, which becomes the data directory: the save path of the
// game without the rest of it.
class SaveWorld {
 public:
  explicit SaveWorld(const std::filesystem::path& folder);

  StorageSystem& Storage() { return *storage_; }
  engine::World& World() { return world_; }
  std::filesystem::path SaveFile() const { return folder_ / storage_->fileName; }
  // Saves, and returns what the save wrote.
  std::string SavedText();
  // The folder holds the save file with these bytes, and nothing else.
  void Place(std::string_view bytes);
  // What the game saves with the authored values.
  const std::string& Authored() const { return authored_; }

 private:
  std::filesystem::path folder_;
  engine::World world_;
  StorageSystem* storage_ = nullptr;
  std::string authored_;
};

}  // namespace fuzzing
