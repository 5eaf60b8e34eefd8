#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "game/aim_camera/CrosshairController.h"
#include "game/aim_camera/InputSystem.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The crosshair of the machine gun, on its UI element: while enabled it is the controller's
// crosshair and follows the finger's drags one pixel per pixel, within the screen; a restart puts
// it back at the centre of its parent.
class NormalCrosshair final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<NormalCrosshair>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDrag(const engine::ui::PointerEventData& eventData);
  void OnRestart();

  InputSystem* _inputSystem = nullptr;
  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  CrosshairController* _crosshairController = nullptr;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace Brenvik
