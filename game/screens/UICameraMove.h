#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraMovement.h"
#include "game/ui/UIBehaviour_Component.h"

namespace Brenvik {

// The debug screen's nudges of the camera rig's offset, `amount` world units a press, with the main
// camera's world position written beside them. The position written after a nudge is the camera's
// before the rig applies the new offset at the end of the frame.
class UICameraMove final : public Systems::UI::UIBehaviour_Component {
 public:
  static void Describe(engine::TypeBuilder<UICameraMove>& type);

  void Activated() override;

  void MoveX(bool add);
  void MoveY(bool add);
  void MoveZ(bool add);

 private:
  void Move(int axis, bool add);
  void Show(int axis);
  engine::Camera* MainCamera();

  float amount = 0.1f;
  engine::Ref<CameraMovement> camera;
  engine::Ref<engine::ui::Text> _xPos;
  engine::Ref<engine::ui::Text> _yPos;
  engine::Ref<engine::ui::Text> _zPos;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace Brenvik
