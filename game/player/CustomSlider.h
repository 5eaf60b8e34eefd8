#pragma once

#include "engine/ui/Slider.h"
#include "game/player/SideMovementController.h"

namespace Brenvik {

// The steering slider of the gameplay screen: a slider that tells the steering relay its value and
// its lifted finger, and takes the value the relay sets.
class CustomSlider final : public engine::ui::Slider {
 public:
  static void Describe(engine::TypeBuilder<CustomSlider>& type);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;

 private:
  void OnValueSet(float value);
  void OnValueChanged(float value);

  SideMovementController* _sideMovementController = nullptr;
};

}  // namespace Brenvik
