/*
 * Runs the base button's click handling first and then activates the state held in `_homepage`;
 * with none set, only the base part happens.
 */
#include "game/screens/UISettingCloseButton.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UISettingCloseButton::Describe(engine::TypeBuilder<UISettingCloseButton>& type) {
  type.RequiredField("_homepage", &UISettingCloseButton::_homepage);
}

void UISettingCloseButton::OnButtonClick() {
  ButtonElement::OnButtonClick();
  if (_homepage != nullptr) _homepage->Activate();
}

IRONCOURSE_TYPE(UISettingCloseButton, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik
