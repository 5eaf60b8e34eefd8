#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/aim_camera/InputSystem.h"

namespace Brenvik {

// A game controller plays like the finger: either stick drags the crosshair (the right one
// finely), the right trigger is a touch held on the play area, and the left trigger presses the
// zoom button. It feeds the same touch hub as the play area, so everything that listens to the
// finger hears the controller alike.
class GamepadInput final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GamepadInput>& type);

  void Update() override;
  void OnDisable() override;

 private:
  void Drag();
  void PressZoomButton() const;

  InputSystem* _inputSystem = nullptr;
  // The zoom button's object: it hears a click when the left trigger is pulled.
  engine::Ref<engine::SceneObject> _zoomButton;
  // Pixels a second with the left stick all the way over (the right stick moves at a third).
  float _stickSpeed = 900.0f;

  bool touching_ = false;
  bool zoomHeld_ = false;
};

}  // namespace Brenvik
