/*
 * Ties a slider to the steering relay in both directions: changes and releases go out through the
 * relay's callbacks, and values set on the relay come in through `onValueSet`. Both links are made
 * on enable and undone on disable.
 */
#include "game/player/CustomSlider.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void CustomSlider::Describe(engine::TypeBuilder<CustomSlider>& type) {
  type.RequiredField("_sideMovementController", &CustomSlider::_sideMovementController);
}

void CustomSlider::OnEnable() {
  Slider::OnEnable();
  // The pointer is used directly from here on, so `_sideMovementController` must be set before the
  // slider is enabled.
  _sideMovementController->onValueSet.Add(this, &CustomSlider::OnValueSet);
  onValueChanged.AddListener(engine::Callback<float>::Of(this, &CustomSlider::OnValueChanged));
}

void CustomSlider::OnDisable() {
  Slider::OnDisable();
  _sideMovementController->onValueSet.Remove(this, &CustomSlider::OnValueSet);
  onValueChanged.RemoveListener(engine::Callback<float>::Of(this, &CustomSlider::OnValueChanged));
}

void CustomSlider::OnPointerUp(const engine::ui::PointerEventData& eventData) {
  Slider::OnPointerUp(eventData);
  // The base slider handles the release first. The relay's callback may be empty, hence the test.
  if (_sideMovementController->onSliderPointerUp) _sideMovementController->onSliderPointerUp();
}

// A real change is announced, and then reaches the steering as a drag would.
void CustomSlider::OnValueSet(float value) { SetValue(value); }

void CustomSlider::OnValueChanged(float value) {
  if (_sideMovementController->onSliderValueChanged) _sideMovementController->onSliderValueChanged(value);
}

IRONCOURSE_TYPE(CustomSlider, engine::ui::Slider);

}  // namespace Brenvik
