/*
 * Turns a press into one restart event: OnButtonClick passes the gate in opening_, which
 * OnScreenOpened rearms, before it raises _onRestart.
 */
#include "game/screens/UIButton_Restart.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UIButton_Restart::Describe(engine::TypeBuilder<UIButton_Restart>& type) {
  type.RequiredField("_onRestart", &UIButton_Restart::_onRestart);
}

void UIButton_Restart::OnEnable() {
  ButtonElement::OnEnable();
  opening_.Join(*this);
}

void UIButton_Restart::OnDisable() {
  opening_.Leave(*this);
  ButtonElement::OnDisable();
}

void UIButton_Restart::OnButtonClick() {
  // A second press in the same opening stops here, before the event and before the base class's
  // click handling.
  if (!opening_.TryUse()) return;
  if (_onRestart != nullptr) _onRestart->Invoke();
  ButtonElement::OnButtonClick();
}

IRONCOURSE_TYPE(UIButton_Restart, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik
