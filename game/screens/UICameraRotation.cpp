/*
 * Copies a slider's value into one Euler angle of the target transform. RotateX, RotateY and
 * RotateZ are registered by name and differ in the axis they hand to SetAngle.
 */
#include "game/screens/UICameraRotation.h"

#include "engine/scene/SceneCodecs.h"

namespace Brenvik {

void UICameraRotation::Describe(engine::TypeBuilder<UICameraRotation>& type) {
  type.RequiredField("camera", &UICameraRotation::camera)
      .Method("RotateX", &UICameraRotation::RotateX)
      .Method("RotateY", &UICameraRotation::RotateY)
      .Method("RotateZ", &UICameraRotation::RotateZ);
}

void UICameraRotation::RotateX() { SetAngle(0); }
void UICameraRotation::RotateY() { SetAngle(1); }
void UICameraRotation::RotateZ() { SetAngle(2); }

void UICameraRotation::SetAngle(int axis) {
  engine::Transform* target = camera.Get();
  engine::ui::Slider* slider = ThisSlider();
  if (target == nullptr || slider == nullptr) return;
  // All three angles are read first because they are written back together: with (10, 20, 30) and
  // the slider at 45, RotateY sets (10, 45, 30).
  engine::Vec3 angles = target->EulerAngles();
  angles[axis] = slider->Value();
  target->SetEulerAngles(angles);
}

IRONCOURSE_TYPE(UICameraRotation, Systems::Core::UIElements::SliderElement);

}  // namespace Brenvik
