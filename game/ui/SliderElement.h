#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"

namespace Brenvik::Systems::Core::UIElements {

// The base of the game's slider components: it wraps the slider on its object (or its `_slider`).
class SliderElement : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SliderElement>& type);

  // Found on first use and kept; null (reported) when the object has no slider.
  engine::ui::Slider* ThisSlider();
  // The slider's listeners hear it only when the value really changes.
  void SetValue(float value);

 protected:
  SliderElement() = default;

 private:
  engine::Ref<engine::ui::Slider> _slider;
};

}  // namespace Brenvik::Systems::Core::UIElements
