#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Brenvik {

// In the vehicles' sandbox, stands in for a platform: `_delay` seconds after the scene starts it
// wakes the listed vehicles (every IStartableTransform on each of them) with `_target`.
class VehicleSandboxWakeUp final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<VehicleSandboxWakeUp>& type);

  void Start() override;

 private:
  void WakeUp();

  std::vector<engine::Ref<engine::SceneObject>> _vehicles;
  engine::Ref<engine::Transform> _target;
  float _delay = 0.0f;
};

}  // namespace Brenvik
