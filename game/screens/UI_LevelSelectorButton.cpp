/*
 * Activates the state held in `_debugState` when clicked; with none set the click has no effect,
 * since this override does nothing else.
 */
#include "game/screens/UI_LevelSelectorButton.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UI_LevelSelectorButton::Describe(engine::TypeBuilder<UI_LevelSelectorButton>& type) {
  type.RequiredField("_debugState", &UI_LevelSelectorButton::_debugState);
}

void UI_LevelSelectorButton::OnButtonClick() {
  if (_debugState != nullptr) _debugState->Activate();
}

IRONCOURSE_TYPE(UI_LevelSelectorButton, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik
