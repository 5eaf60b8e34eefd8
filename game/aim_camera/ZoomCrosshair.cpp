/*
 * Runs one zoomed shot from enabling to release. Enabling makes this the controller's crosshair,
 * joins the touch hub and centres the element; drags then move it within the view, and lifting the
 * finger raises the launch and zoom-out events.
 */
#include "game/aim_camera/ZoomCrosshair.h"

#include "engine/assets/AssetCodecs.h"
#include "game/aim_camera/CrosshairDrag.h"
#include "game/aim_camera/MainCamera.h"

namespace Brenvik {

void ZoomCrosshair::Describe(engine::TypeBuilder<ZoomCrosshair>& type) {
  type.RequiredField("_onZoomOut", &ZoomCrosshair::_onZoomOut)
      .RequiredField("_onMissileLaunch", &ZoomCrosshair::_onMissileLaunch)
      .RequiredField("_inputSystem", &ZoomCrosshair::_inputSystem)
      .RequiredField("_crosshairController", &ZoomCrosshair::_crosshairController);
}

void ZoomCrosshair::Awake() { _camera = engine::Camera::Main(); }

void ZoomCrosshair::OnEnable() {
  _crosshairController->SetCrosshair(GetTransform());
  _inputSystem->onDrag.Add(this, &ZoomCrosshair::OnDrag);
  _inputSystem->touchUpEvent.Add(this, &ZoomCrosshair::OnTouchUp);
  const engine::Vec2 pixels = PixelSize(MainCamera(_camera));
  // Set directly, since the controller's SetPosition does nothing while control is locked. A view
  // of 1920 by 1080 gives (960, 540).
  GetTransform().SetPosition(engine::Vec3(pixels.x * 0.5f, pixels.y * 0.5f, 0.0f));
}

void ZoomCrosshair::OnDisable() {
  _inputSystem->onDrag.Remove(this, &ZoomCrosshair::OnDrag);
  _inputSystem->touchUpEvent.Remove(this, &ZoomCrosshair::OnTouchUp);
}

// Moves itself, not through the controller: the zoom crosshair moves even while control is locked.
void ZoomCrosshair::OnDrag(const engine::ui::PointerEventData& eventData) {
  const auto next = DragStep(GetTransform().Position(), eventData.delta, PixelSize(MainCamera(_camera)));
  if (next) GetTransform().SetPosition(*next);
}

void ZoomCrosshair::OnTouchUp() {
  // The launch goes out first, so its listeners are called before the zoom is told to end.
  _onMissileLaunch->Invoke();
  _onZoomOut->Invoke();
}

IRONCOURSE_TYPE(ZoomCrosshair, engine::Component);

}  // namespace Brenvik
