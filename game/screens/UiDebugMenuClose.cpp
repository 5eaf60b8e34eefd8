/*
 * Asks the UI system held in `_uiSystem` to go back one state when clicked, and does nothing when
 * none is set.
 */
#include "game/screens/UiDebugMenuClose.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UiDebugMenuClose::Describe(engine::TypeBuilder<UiDebugMenuClose>& type) {
  type.RequiredField("_uiSystem", &UiDebugMenuClose::_uiSystem);
}

void UiDebugMenuClose::OnButtonClick() {
  if (_uiSystem != nullptr) _uiSystem->OpenPrevState();
}

IRONCOURSE_TYPE(UiDebugMenuClose, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik
