#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "game/aim_camera/CrosshairController.h"
#include "game/aim_camera/InputSystem.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The crosshair of the missile, shown while zoomed: it starts at the screen's centre, follows the
// finger's drags (even while the controller is locked), and the finger's release launches the
// missile and ends the zoom.
class ZoomCrosshair final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ZoomCrosshair>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnDrag(const engine::ui::PointerEventData& eventData);
  void OnTouchUp();

  Systems::Core::Events::SimpleEvent* _onZoomOut = nullptr;
  Systems::Core::Events::SimpleEvent* _onMissileLaunch = nullptr;
  InputSystem* _inputSystem = nullptr;
  CrosshairController* _crosshairController = nullptr;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace Brenvik
