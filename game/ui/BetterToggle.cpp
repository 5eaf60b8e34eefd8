/*
 * Makes a slider act as an on/off switch. A press only sets the slider's value; the colour follows
 * from the value-changed listener, which is attached while the component is enabled.
 */
#include "game/ui/BetterToggle.h"

#include <cmath>

#include "engine/scene/SceneCodecs.h"
#include "engine/ui/CanvasGroup.h"

namespace Brenvik::Systems::Core::UIElements {

void BetterToggle::Describe(engine::TypeBuilder<BetterToggle>& type) {
  type.Field("background", &BetterToggle::background)
      .Field("activeColor", &BetterToggle::activeColor)
      .Field("inactiveColor", &BetterToggle::inactiveColor);
}

void BetterToggle::Awake() {
  if (engine::ui::Slider* slider = ThisSlider()) {
    slider->SetTransition(engine::ui::SelectableTransition::None);
    slider->SetInteractable(false);
  }
}

void BetterToggle::OnEnable() {
  if (engine::ui::Slider* slider = ThisSlider()) {
    slider->onValueChanged.AddListener(engine::Callback<float>::Of(this, &BetterToggle::OnValueChanged));
  }
}

void BetterToggle::OnDisable() {
  if (engine::ui::Slider* slider = ThisSlider()) {
    // Must name the same object and method as in OnEnable to take that listener off.
    slider->onValueChanged.RemoveListener(engine::Callback<float>::Of(this, &BetterToggle::OnValueChanged));
  }
}

void BetterToggle::OnPointerDown(const engine::ui::PointerEventData&) {
  const engine::ui::Slider* slider = ThisSlider();
  // Awake makes the slider itself non-interactable, so its own flag cannot tell whether a press is
  // allowed; the canvas groups are asked instead.
  if (slider == nullptr || !engine::ui::CanvasGroup::StateAt(Owner()).interactable) return;
  SetValue(IsOn(slider->Value()) ? 0.0f : 1.0f);
}

void BetterToggle::OnValueChanged(float value) {
  if (IsOn(value)) {
    OnTurnOn();
  } else {
    OnTurnOff();
  }
}

void BetterToggle::OnTurnOn() { Paint(activeColor); }

void BetterToggle::OnTurnOff() { Paint(inactiveColor); }

// In the default rounding mode 0.5 rounds to 0 and is off, while 0.6 rounds to 1 and is on.
bool BetterToggle::IsOn(float value) { return std::nearbyint(value) != 0.0f; }

void BetterToggle::Paint(const engine::Color& color) {
  if (engine::ui::Image* image = background.Get()) image->SetColor(color);
}

IRONCOURSE_TYPE(BetterToggle, SliderElement);

}  // namespace Brenvik::Systems::Core::UIElements
