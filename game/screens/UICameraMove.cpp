/*
 * Moves the camera rig's target offset one axis at a time and writes the main camera's position
 * into three text fields. The three public Move methods pass an axis index to Move, which changes
 * the rig and then has Show rewrite that axis's text. Activated fills in all three texts.
 */
#include "game/screens/UICameraMove.h"

#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "game/core/Log.h"

namespace Brenvik {

void UICameraMove::Describe(engine::TypeBuilder<UICameraMove>& type) {
  type.Field("amount", &UICameraMove::amount)
      .RequiredField("camera", &UICameraMove::camera)
      .RequiredField("_xPos", &UICameraMove::_xPos)
      .RequiredField("_yPos", &UICameraMove::_yPos)
      .RequiredField("_zPos", &UICameraMove::_zPos)
      .Method("MoveX", &UICameraMove::MoveX)
      .Method("MoveY", &UICameraMove::MoveY)
      .Method("MoveZ", &UICameraMove::MoveZ);
}

// The main camera is looked up when the cached reference is empty, so a later call can find one
// after an earlier lookup came back null.
engine::Camera* UICameraMove::MainCamera() {
  if (!_camera) _camera = engine::Camera::Main();
  return _camera.Get();
}

void UICameraMove::Activated() {
  for (int axis = 0; axis < 3; ++axis) Show(axis);
}

void UICameraMove::MoveX(bool add) { Move(0, add); }
void UICameraMove::MoveY(bool add) { Move(1, add); }
void UICameraMove::MoveZ(bool add) { Move(2, add); }

void UICameraMove::Move(int axis, bool add) {
  if (CameraMovement* rig = camera.Get()) {
    engine::Vec3 offset = rig->TargetOffset();
    offset[axis] += add ? amount : -amount;
    rig->SetTargetOffset(offset);
  }
  // Runs without a rig too, so a press still refreshes the text.
  Show(axis);
}

void UICameraMove::Show(int axis) {
  const engine::Ref<engine::ui::Text>& field = axis == 0 ? _xPos : axis == 1 ? _yPos : _zPos;
  engine::Camera* main = MainCamera();
  if (field && main != nullptr) field->SetText(Systems::Utility::Log::Text(main->GetTransform().Position()[axis]));
}

IRONCOURSE_TYPE(UICameraMove, Systems::UI::UIBehaviour_Component);

}  // namespace Brenvik
