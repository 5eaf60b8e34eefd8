#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"

namespace Brenvik {

// Picks the tank to play with from anywhere data can call it: the level is rebuilt with it.
class CharacterSelectionHandler final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<CharacterSelectionHandler>& type);

  void SelectPlayer(int value);

 private:
  Systems::Core::ReactiveVariables::IntVariable* _selectedPlayer = nullptr;
  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
};

}  // namespace Brenvik
