/*
 * Alternates between two events on each completed set of taps, with `deactivated` remembering
 * which was sent last. The start event is listened to only while the button is enabled.
 */
#include "game/screens/UI_EnvironmentButton.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UI_EnvironmentButton::Describe(engine::TypeBuilder<UI_EnvironmentButton>& type) {
  type.RequiredField("_onDeactivateEnvironment", &UI_EnvironmentButton::_onDeactivateEnvironment)
      .RequiredField("_onActivateEnvironment", &UI_EnvironmentButton::_onActivateEnvironment)
      .RequiredField("_onStart", &UI_EnvironmentButton::_onStart);
}

void UI_EnvironmentButton::OnEnable() {
  FiveTapButton::OnEnable();
  if (_onStart != nullptr) _onStart->Subscribe(this, &UI_EnvironmentButton::Reset);
}

void UI_EnvironmentButton::OnDisable() {
  if (_onStart != nullptr) _onStart->Unsubscribe(this, &UI_EnvironmentButton::Reset);
  FiveTapButton::OnDisable();
}

// Clears the memory only and sends no event, so the next five taps send the deactivate event
// again.
void UI_EnvironmentButton::Reset() { deactivated = false; }

void UI_EnvironmentButton::OnFiveTaps() {
  Systems::Core::Events::SimpleEvent* channel = deactivated ? _onActivateEnvironment : _onDeactivateEnvironment;
  // Flipped before the event goes out, so its listeners already read the new state.
  deactivated = !deactivated;
  if (channel != nullptr) channel->Invoke();
}

IRONCOURSE_TYPE(UI_EnvironmentButton, FiveTapButton);

}  // namespace Brenvik
