#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Callback.h"
#include "engine/core/Multicast.h"
#include "engine/core/TypeRegistry.h"

namespace Brenvik {

// The relay between the steering slider on the screen and the tank's steering: the slider
// announces its value and the lifted finger, the tank sets the slider back.
class SideMovementController final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<SideMovementController>& type);

  // Sets the slider's value (nothing without a slider listening).
  void SetValue(float value);

  // The finger left the slider. One target, assigned by the tank's steering.
  engine::Callback<> onSliderPointerUp;
  // The slider's new value. One target, assigned by the tank's steering.
  engine::Callback<float> onSliderValueChanged;
  // What SetValue announces; the slider listens while enabled.
  engine::Multicast<float> onValueSet;
};

}  // namespace Brenvik
