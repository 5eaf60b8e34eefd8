#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "game/core/BrenvikSystem.h"
#include "game/progress/BVUtility_PersistentStorage.h"
#include "game/progress/EncryptionSecrets.h"
#include "game/progress/StoredGameData.h"

// Keeps the player's progress in the save file: loads it into the stored variables when its
// sequence runs, and writes it whenever one of its save channels is raised.
//
// A save file the game cannot load (unreadable, larger than a megabyte, not JSON, not an object, or
// with a member it cannot take in) is moved aside as "<name>.unreadable" before anything can
// overwrite it, and the game goes on with what it could load and the authored values for the rest.
// A save that cannot be written (a full or read-only disk) leaves the last save as it was; the
// error is logged once until a save succeeds again, and the game goes on.
class StorageSystem : public Brenvik::Systems::Core::BrenvikSystem {
 public:
  static void Describe(engine::TypeBuilder<StorageSystem>& type);

  void Initialize() override;
  void Load();
  void Save();

  void OnEnable() override;
  void OnDisable() override;
  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;

  // Save channels may be channels of any kind (LevelEnd carries a bool); their values are ignored.
  std::vector<engine::SharedAsset*> onSaveEvents;
  std::string fileName = "data.pv";

 private:
  BVUtility_PersistentStorage& Storage();
  // Reads and applies the file; false when the file holds something the game could not take in.
  bool LoadSaveFile();
  void KeepAside(const std::filesystem::path& source);

  StoredGameData _gameData;
  Brenvik::EncryptionSecrets* _encryption = nullptr;
  std::unique_ptr<BVUtility_PersistentStorage> _storageUtility;
  // The last save failed (and said so); the next failure stays quiet.
  bool _saveFailing = false;
};
