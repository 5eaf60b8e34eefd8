/*
 * Sets the starting level through one shared variable, now and from a callback on each storage
 * system.
 */
#include "game/app/StartLevel.h"

#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Callback.h"
#include "game/core/Variables.h"
#include "game/progress/StorageSystem.h"

namespace Brenvik {

void StartAtLevel(engine::AssetDatabase& assets, int level) {
  using Systems::Core::ReactiveVariables::IntVariable;
  auto* currentLevel = assets.Find<IntVariable>("CurrentLevel");
  if (currentLevel == nullptr) throw std::runtime_error("--level needs the IntVariable \"CurrentLevel\" in the data");
  currentLevel->SetValue(level);
  // Only storage systems already in the database are hooked, so the assets must be loaded first.
  for (engine::SharedAsset* asset : assets.Assets()) {
    if (auto* storage = dynamic_cast<StorageSystem*>(asset)) {
      // Captured by value since the callback can outlive this call; currentLevel must still exist
      // when it fires.
      storage->onSystemInitialized.Add(
          engine::Callback<>::Function([currentLevel, level] { currentLevel->SetValue(level); }));
    }
  }
}

}  // namespace Brenvik
