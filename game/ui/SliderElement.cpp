/*
 * Looks up the slider on its own object when first needed and passes values on to it.
 */
#include "game/ui/SliderElement.h"

#include "engine/scene/SceneCodecs.h"
#include "game/ui/MissingPart.h"

namespace Brenvik::Systems::Core::UIElements {

void SliderElement::Describe(engine::TypeBuilder<SliderElement>& type) {
  type.Field("_slider", &SliderElement::_slider).Method("SetValue", &SliderElement::SetValue);
}

engine::ui::Slider* SliderElement::ThisSlider() {
  // Only a found slider is kept, so a missing one is searched for and reported again on each call.
  if (!_slider) {
    _slider = GetComponent<engine::ui::Slider>();
    if (!_slider) UI::ReportMissingPart(*this, "slider");
  }
  return _slider.Get();
}

void SliderElement::SetValue(float value) {
  if (engine::ui::Slider* slider = ThisSlider()) slider->SetValue(value);
}

IRONCOURSE_TYPE(SliderElement, engine::Component);

}  // namespace Brenvik::Systems::Core::UIElements
