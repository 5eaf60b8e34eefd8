#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/Event.h"
#include "game/core/Variables.h"
#include "game/ui/ButtonElement.h"

namespace Brenvik {

// A button of the tank selection: a click selects tank `value`, names it (`name`, shown as the
// title) and turns the selection camera to look at that tank.
class CharacterSelectClick final : public Systems::Core::UIElements::ButtonElement {
 public:
  static void Describe(engine::TypeBuilder<CharacterSelectClick>& type);

  void OnButtonClick() override;

  std::string name;
  int value = 0;

 private:
  Systems::Core::ReactiveVariables::IntVariable* _selectedPlayer = nullptr;
  engine::Ref<engine::Transform> _character;
  engine::Ref<engine::Transform> _camera;
  Systems::Core::Events::StringEvent* _onCharacterSelected = nullptr;
};

}  // namespace Brenvik
