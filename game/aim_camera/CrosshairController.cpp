/*
 * Moves the aiming crosshair and decides when it may move, driven by touch and game events. Two
 * flags guard it: _touchDown blocks glides while a finger is down, and _controlLocked blocks
 * glides and direct placement from a cleared platform or completed level until the tank stops. One
 * tween handle, _move, holds the current glide, and it is killed before another starts.
 */
#include "game/aim_camera/CrosshairController.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/aim_camera/MainCamera.h"
#include "game/aim_camera/ZoomCrosshair.h"

namespace Brenvik {

void CrosshairController::Describe(engine::TypeBuilder<CrosshairController>& type) {
  // All are required because OnEnable and OnDisable use the input system and events without null
  // checks.
  type.RequiredField("_inputSystem", &CrosshairController::_inputSystem)
      .RequiredField("_onZoomOut", &CrosshairController::_onZoomOut)
      .RequiredField("_onRestart", &CrosshairController::_onRestart)
      .RequiredField("_onGameplayStart", &CrosshairController::_onGameplayStart)
      .RequiredField("_onPlatformCleared", &CrosshairController::_onPlatformCleared)
      .RequiredField("_onLevelComplete", &CrosshairController::_onLevelComplete)
      .RequiredField("_onTankStop", &CrosshairController::_onTankStop)
      .RequiredField("_onTankDestroyed", &CrosshairController::_onTankDestroyed);
}

// Enabled when the data loads, before any scene component: its touch-up handler runs before the
// auto-aim's, so the glide on release is not blocked.
void CrosshairController::OnEnable() {
  _inputSystem->touchDownEvent.Add(this, &CrosshairController::StopMove);
  _inputSystem->touchDownEvent.Add(this, &CrosshairController::LockAutoAim);
  _inputSystem->touchUpEvent.Add(this, &CrosshairController::UnlockAutoAim);
  _onPlatformCleared->Subscribe(this, &CrosshairController::LockMove);
  _onLevelComplete->Subscribe(this, &CrosshairController::LockMove);
  _onTankStop->Subscribe(this, &CrosshairController::UnlockMove);
  _onRestart->Subscribe(this, &CrosshairController::OnRestart);
  _onGameplayStart->Subscribe(this, &CrosshairController::OnRestart);
  _onTankDestroyed->Subscribe(this, &CrosshairController::OnRestart);
}

// Mirrors OnEnable pair by pair, so a handler added there must be removed here. Killing the glide
// keeps it from running on after the controller is disabled.
void CrosshairController::OnDisable() {
  _inputSystem->touchDownEvent.Remove(this, &CrosshairController::StopMove);
  _inputSystem->touchDownEvent.Remove(this, &CrosshairController::LockAutoAim);
  _inputSystem->touchUpEvent.Remove(this, &CrosshairController::UnlockAutoAim);
  _onPlatformCleared->Unsubscribe(this, &CrosshairController::LockMove);
  _onLevelComplete->Unsubscribe(this, &CrosshairController::LockMove);
  _onTankStop->Unsubscribe(this, &CrosshairController::UnlockMove);
  _onRestart->Unsubscribe(this, &CrosshairController::OnRestart);
  _onGameplayStart->Unsubscribe(this, &CrosshairController::OnRestart);
  _onTankDestroyed->Unsubscribe(this, &CrosshairController::OnRestart);
  _move.Kill();
}

// Keeps a plain pointer, so the transform must outlive its use here; until it is set, the other
// methods skip the crosshair.
void CrosshairController::SetCrosshair(engine::Transform& crosshair) { _crosshair = &crosshair; }

void CrosshairController::Move(const engine::Vec3& position, float time) {
  // The running glide ends even if the new one is then refused.
  _move.Kill();
  if (_controlLocked || _touchDown || !_crosshair) return;
  _move = engine::Tweens::Move(*_crosshair, position, time);
}

void CrosshairController::SetPosition(const engine::Vec3& position) {
  // Placement ignores _touchDown, so it also works while a finger is down.
  if (_crosshair && !_controlLocked) _crosshair->SetPosition(position);
}

engine::Vec3 CrosshairController::GetCrosshairPosition() const {
  return _crosshair ? _crosshair->Position() : engine::Vec3(0.0f);
}

void CrosshairController::StopMove() { _move.Kill(); }
void CrosshairController::LockAutoAim() { _touchDown = true; }
void CrosshairController::UnlockAutoAim() { _touchDown = false; }

void CrosshairController::LockMove() {
  // The tank must never drive on zoomed in: a clear (or the level's end) during a zoom ends it
  // first, so the crosshair hidden below is the normal one again.
  EndZoom();
  _controlLocked = true;
  if (_crosshair) _crosshair->Owner().SetActive(false);
  // Starts its glide directly rather than through Move(), which would refuse it now that control
  // is locked.
  ResetPosition();
}

// _touchDown is left as it is, so a finger still held keeps blocking Move().
void CrosshairController::UnlockMove() {
  if (_crosshair) _crosshair->Owner().SetActive(true);
  _controlLocked = false;
}

// Raises the zoom-out event whether or not a zoom is on, and leaves both flags alone.
void CrosshairController::OnRestart() { _onZoomOut->Invoke(); }

// Horizontally centred at two thirds of the screen's height, where the next platform's enemies
// come into view.
void CrosshairController::ResetPosition() {
  _move.Kill();
  if (!_crosshair) return;
  const engine::Vec2 screen = PixelSize(engine::Camera::Main());
  // In pixels: a 1080 × 1920 screen gives (540, 1280). The cast drops the fraction, so an odd
  // width such as 1081 also gives 540.
  const engine::Vec3 rest(static_cast<float>(static_cast<int>(screen.x) / 2), screen.y / 1.5f, 0.0f);
  _move = engine::Tweens::Move(*_crosshair, rest, 0.2f);
}

// Must run before the crosshair's object is deactivated, since the zoom component would then no
// longer count as active and the event would not be raised.
void CrosshairController::EndZoom() {
  const ZoomCrosshair* zoom = _crosshair ? _crosshair->Owner().GetComponent<ZoomCrosshair>() : nullptr;
  if (zoom != nullptr && zoom->IsActiveAndEnabled()) _onZoomOut->Invoke();
}

IRONCOURSE_TYPE(CrosshairController, engine::SharedAsset);

}  // namespace Brenvik
