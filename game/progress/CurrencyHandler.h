#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Event.h"
#include "game/core/Variables.h"

namespace Brenvik {

// Pays `_winAmount` into Currency for every won level (LevelEnd true); a lost level pays nothing.
// It must hear LevelEnd before the storage system does, so the save written on LevelEnd holds the
// payout: its data file sorts before the storage system's.
class CurrencyHandler final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<CurrencyHandler>& type);

  void OnEnable() override;
  void OnDisable() override;

  void OnLevelComplete(bool won);
  // Saturates at the int limits: a long enough career never wraps to a debt.
  void AddCurrency(int amount);

 private:
  Systems::Core::Events::BoolEvent* _onLevelComplete = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _currency = nullptr;
  int _winAmount = 0;
};

}  // namespace Brenvik
