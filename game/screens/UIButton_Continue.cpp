/*
 * Raises the continue channel at most once per opening of the screen; the opening is joined on
 * enable and left on disable.
 */
#include "game/screens/UIButton_Continue.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UIButton_Continue::Describe(engine::TypeBuilder<UIButton_Continue>& type) {
  type.RequiredField("_onContinue", &UIButton_Continue::_onContinue);
}

void UIButton_Continue::OnEnable() {
  ButtonElement::OnEnable();
  opening_.Join(*this);
}

void UIButton_Continue::OnDisable() {
  opening_.Leave(*this);
  ButtonElement::OnDisable();
}

void UIButton_Continue::OnButtonClick() {
  // Tested first, so a repeated press skips the base handler too.
  if (!opening_.TryUse()) return;
  ButtonElement::OnButtonClick();
  if (_onContinue != nullptr) _onContinue->Invoke();
}

IRONCOURSE_TYPE(UIButton_Continue, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik
