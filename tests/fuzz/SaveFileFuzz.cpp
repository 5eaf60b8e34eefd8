#include <fstream>
#include <string>
#include <system_error>

#include "engine/app/World.h"
#include "engine/core/Json.h"
#include "engine/platform/AppDataDirectory.h"
#include "engine/platform/WholeFile.h"
#include "fuzz/FuzzTargets.h"
#include "game/progress/StorageSystem.h"

namespace fs = std::filesystem;

namespace fuzzing {
namespace {

// Every kind of value the save file stores, and a gift, kept by a storage system as the game's is.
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

// The world lives for the whole fuzzing run; each input starts from the authored values again.
struct SaveWorld {
  SaveWorld() {
    folder = ScratchFolder() / "save";
    engine::AppDataDirectory::Configure(folder);
    engine::AssetDatabase::Sources sources;
    sources.sharedFiles.emplace_back("shared/stored.json", engine::ParseJson(kStoredData, "shared/stored.json"));
    if (!world.Assets().Load(std::move(sources)).empty()) Broken("the save file's data does not load");
    world.Assets().EnableAssets();
    storage = world.Assets().Find<StorageSystem>("StorageSystem");
    authored = SavedText();
  }

  std::string SavedText() {
    storage->Save();
    return engine::ReadWholeFile(folder / storage->fileName);
  }
  void Place(std::string_view bytes) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    std::ofstream(folder / storage->fileName, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  engine::World world;
  fs::path folder;
  StorageSystem* storage = nullptr;
  std::string authored;
};

}  // namespace

// Loads the bytes as the game does at its start; whatever they held, what the game saves next must
// load back into the very same values.
int SaveFile(const std::uint8_t* data, std::size_t size) {
  static SaveWorld save;
  save.Place(save.authored);
  save.storage->Load();
  save.Place(std::string_view(reinterpret_cast<const char*>(data), size));
  save.storage->Load();
  const std::string saved = save.SavedText();
  save.storage->Load();
  if (save.SavedText() != saved) Broken("a saved file does not load back into the same values: " + saved);
  return 0;
}

}  // namespace fuzzing
