/*
 * Finds the gift the player is heading for by comparing the current level with the gift list.
 * GetNextGift builds on NextGift and adds the unlocking.
 */
#include "game/progress/GiftSystem.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"

namespace Brenvik {

void GiftSystem::Describe(engine::TypeBuilder<GiftSystem>& type) {
  type.RequiredField("_currentLevel", &GiftSystem::_currentLevel).Field("gifts", &GiftSystem::gifts);
}

int GiftSystem::CurrentLevel() const { return _currentLevel != nullptr ? _currentLevel->Value() : 0; }

Gift* GiftSystem::NextGift() const {
  const int level = CurrentLevel();
  for (Gift* gift : gifts) {
    // The first match is the nearest gift only because the list ascends: with gifts at 5 and 10,
    // level 7 gives 10. Null entries are skipped.
    if (gift != nullptr && gift->level >= level) return gift;
  }
  return nullptr;
}

int GiftSystem::GetNextGift() {
  Gift* gift = NextGift();
  if (gift == nullptr) return CurrentLevel();
  if (gift->level == CurrentLevel()) gift->UnlockGift();
  return gift->level;
}

IRONCOURSE_TYPE(GiftSystem, engine::SharedAsset);

}  // namespace Brenvik
