/*
 * Runs the base button's click handling and then activates the state held in `_settings`, or stops
 * after the base part when none is set.
 */
#include "game/screens/UISettingsButton.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UISettingsButton::Describe(engine::TypeBuilder<UISettingsButton>& type) {
  type.RequiredField("_settings", &UISettingsButton::_settings);
}

void UISettingsButton::OnButtonClick() {
  ButtonElement::OnButtonClick();
  if (_settings != nullptr) _settings->Activate();
}

IRONCOURSE_TYPE(UISettingsButton, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik
