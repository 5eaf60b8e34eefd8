/*
 * Passes each click heard by the base class on to Activate of the state set in data; without a
 * state, clicks do nothing.
 */
#include "game/ui/ChangeStateButton.h"

#include "engine/assets/AssetCodecs.h"
#include "game/ui/UIState.h"

namespace Brenvik::Systems::UI {

void ChangeStateButton::Describe(engine::TypeBuilder<ChangeStateButton>& type) {
  type.Field("_state", &ChangeStateButton::_state);
}

void ChangeStateButton::OnButtonClick() {
  if (_state != nullptr) _state->Activate();
}

IRONCOURSE_TYPE(ChangeStateButton, Core::UIElements::ButtonElement);

}  // namespace Brenvik::Systems::UI
