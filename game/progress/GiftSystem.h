#pragma once

#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Variables.h"
#include "game/progress/Gift.h"

namespace Brenvik {

// The gifts of the career, in ascending order of their level.
class GiftSystem final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<GiftSystem>& type);

  // The level of the next gift for CurrentLevel (CurrentLevel itself when none is left); a gift
  // due at exactly this level is unlocked.
  int GetNextGift();
  // The first gift at CurrentLevel or later; null when none is left. Unlocks nothing.
  Gift* NextGift() const;

  std::vector<Gift*> gifts;

 private:
  int CurrentLevel() const;

  Systems::Core::ReactiveVariables::IntVariable* _currentLevel = nullptr;
};

}  // namespace Brenvik
