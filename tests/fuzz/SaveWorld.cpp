/*
 * Builds a small world from the JSON below and runs its storage system on a save file in a folder
 * of its own. The constructor points the data directory at the folder, loads the data and makes a
 * first save, whose text is kept as the authored state. After that a caller swaps the file's bytes
 * with Place, loads them through the storage system and reads the outcome with SavedText.
 */
#include "fuzz/SaveWorld.h"

#include <fstream>
#include <system_error>

#include "engine/core/Json.h"
#include "engine/platform/AppDataDirectory.h"
#include "engine/platform/WholeFile.h"
#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace fuzzing {
namespace {

constexpr const char* kStoredData = R"([
  {"name": "CurrentLevel", "type": "IntVariable", "val": 3},
  {"name": "Muted", "type": "BoolVariable", "val": true},
  {"name": "ReloadTime", "type": "FloatVariable", "val": 1.5},
  {"name": "PlayerName", "type": "StringVariable", "val": "Ace"},
  {"name": "Spawn", "type": "Vector3Variable", "val": [1, 2.5, -3]},
  {"name": "MediumTankGift", "type": "TankGift", "level": 2, "_tank": 1, "_tankName": "MEDIUM", "_tankColor": "#7A8C3C"},
  {"name": "StorageEncryption", "type": "EncryptionSecrets",
   "key": "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
   "vector": "f0e0d0c0b0a090807060504030201000"},
  {"name": "StorageSystem", "type": "StorageSystem", "fileName": "data.pv", "_encryption": "StorageEncryption",
   "_gameData": {"_dataVariables": ["CurrentLevel", "Muted", "ReloadTime", "PlayerName", "Spawn", "MediumTankGift"]}}
])";

}  // namespace

SaveWorld::SaveWorld(const fs::path& folder) : folder_(folder) {
  fs::create_directories(folder_);
  engine::AppDataDirectory::Configure(folder_);
  engine::AssetDatabase::Sources sources;
  sources.sharedFiles.emplace_back("shared/stored.json", engine::ParseJson(kStoredData, "shared/stored.json"));
  if (!world_.Assets().Load(std::move(sources)).empty()) Broken("the save world's data does not load");
  world_.Assets().EnableAssets();
  storage_ = world_.Assets().Find<StorageSystem>("StorageSystem");
  // Comes last because saving goes through storage_; no input has been loaded yet, so the text
  // holds the values of kStoredData.
  authored_ = SavedText();
}

std::string SaveWorld::SavedText() {
  storage_->Save();
  return engine::ReadWholeFile(SaveFile());
}

void SaveWorld::Place(std::string_view bytes) {
  std::error_code ignored;
  // Clears whatever an earlier load or save left beside the save file, so one input cannot affect
  // the next.
  fs::remove_all(folder_, ignored);
  fs::create_directories(folder_);
  std::ofstream(SaveFile(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzzing
