/*
 * Applies a UI state on click. The base handler runs first, and a button without a state gets that
 * handling alone.
 */
#include "game/ui/UIStateButton.h"

#include "engine/assets/AssetCodecs.h"
#include "game/ui/UIState.h"

namespace Brenvik::Systems::UI {

void UIStateButton::Describe(engine::TypeBuilder<UIStateButton>& type) { type.RequiredField("_state", &UIStateButton::_state); }

void UIStateButton::OnButtonClick() {
  ButtonElement::OnButtonClick();
  if (_state != nullptr) _state->Activate();
}

IRONCOURSE_TYPE(UIStateButton, Core::UIElements::ButtonElement);

}  // namespace Brenvik::Systems::UI
