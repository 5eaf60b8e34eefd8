#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "game/ui/SliderElement.h"

namespace Brenvik {

// A debug slider that sets one world angle of `camera` (in degrees) to its value, keeping the
// other two; which one is the method its change is wired to.
class UICameraRotation final : public Systems::Core::UIElements::SliderElement {
 public:
  static void Describe(engine::TypeBuilder<UICameraRotation>& type);

  void RotateX();
  void RotateY();
  void RotateZ();

 private:
  void SetAngle(int axis);

  engine::Ref<engine::Transform> camera;
};

}  // namespace Brenvik
