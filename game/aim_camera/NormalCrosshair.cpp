/*
 * Ties a UI element to the crosshair controller and the touch hub while it is enabled. A drag
 * comes from the hub, is checked by DragStep against the camera's view, and goes on to the
 * controller, which may still refuse it.
 */
#include "game/aim_camera/NormalCrosshair.h"

#include "engine/assets/AssetCodecs.h"
#include "game/aim_camera/CrosshairDrag.h"
#include "game/aim_camera/MainCamera.h"

namespace Brenvik {

void NormalCrosshair::Describe(engine::TypeBuilder<NormalCrosshair>& type) {
  type.RequiredField("_inputSystem", &NormalCrosshair::_inputSystem)
      .RequiredField("_onRestart", &NormalCrosshair::_onRestart)
      .RequiredField("_crosshairController", &NormalCrosshair::_crosshairController);
}

void NormalCrosshair::Awake() { _camera = engine::Camera::Main(); }

// The controller keeps pointing at this crosshair after it is disabled, until another is enabled.
void NormalCrosshair::OnEnable() {
  _crosshairController->SetCrosshair(GetTransform());
  _inputSystem->onDrag.Add(this, &NormalCrosshair::OnDrag);
  _onRestart->Subscribe(this, &NormalCrosshair::OnRestart);
}

void NormalCrosshair::OnDisable() {
  _inputSystem->onDrag.Remove(this, &NormalCrosshair::OnDrag);
  _onRestart->Unsubscribe(this, &NormalCrosshair::OnRestart);
}

void NormalCrosshair::OnDrag(const engine::ui::PointerEventData& eventData) {
  // The step starts from the transform's present position, so a drag builds on whatever moved the
  // crosshair before.
  const auto next = DragStep(GetTransform().Position(), eventData.delta, PixelSize(MainCamera(_camera)));
  if (next) _crosshairController->SetPosition(*next);
}

// Written straight to the transform, so a locked controller does not hold up the reset.
void NormalCrosshair::OnRestart() { GetTransform().SetLocalPosition(engine::Vec3(0.0f)); }

IRONCOURSE_TYPE(NormalCrosshair, engine::Component);

}  // namespace Brenvik
