/*
 * Turns touches, zoom changes and level events into start and stop calls on the bullets launcher,
 * and passes missile requests on to the missile launcher. Three flags carry the state between
 * events: `_wasShooting` says whether the play area is held, `_canShoot` whether the level allows
 * fire, and `_isZoomIn` whether touches belong to the zoom. The touch flag is kept up to date even
 * while fire is locked or zoomed, because later events read it.
 */
#include "game/player/PlayerShootingHandler.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"

namespace Brenvik {

void PlayerShootingHandler::Describe(engine::TypeBuilder<PlayerShootingHandler>& type) {
  type.RequiredField("_inputSystem", &PlayerShootingHandler::_inputSystem)
      .RequiredField("_onZoomIn", &PlayerShootingHandler::_onZoomIn)
      .RequiredField("_onZoomOut", &PlayerShootingHandler::_onZoomOut)
      .RequiredField("_onTankStop", &PlayerShootingHandler::_onTankStop)
      .RequiredField("_onPlatformCleared", &PlayerShootingHandler::_onPlatformCleared)
      .RequiredField("_onLevelComplete", &PlayerShootingHandler::_onLevelComplete)
      .RequiredField("_onMissileLaunch", &PlayerShootingHandler::_onMissileLaunch)
      .RequiredField("_missileLauncher", &PlayerShootingHandler::_missileLauncher)
      .RequiredField("_bulletsLauncher", &PlayerShootingHandler::_bulletsLauncher);
}

// The input system and the events are used without a null check, so they must be set before the
// component is enabled. Each line here needs its counterpart in OnDisable.
void PlayerShootingHandler::OnEnable() {
  _inputSystem->touchDownEvent.Add(this, &PlayerShootingHandler::OnTouchDown);
  _inputSystem->touchUpEvent.Add(this, &PlayerShootingHandler::OnTouchUp);
  _onTankStop->Subscribe(this, &PlayerShootingHandler::UnlockShooting);
  _onPlatformCleared->Subscribe(this, &PlayerShootingHandler::LockShooting);
  _onLevelComplete->Subscribe(this, &PlayerShootingHandler::LockShooting);
  _onZoomIn->Subscribe(this, &PlayerShootingHandler::OnZoomIn);
  _onZoomOut->Subscribe(this, &PlayerShootingHandler::OnZoomOut);
  _onMissileLaunch->Subscribe(this, &PlayerShootingHandler::LaunchMissile);
}

void PlayerShootingHandler::OnDisable() {
  _inputSystem->touchDownEvent.Remove(this, &PlayerShootingHandler::OnTouchDown);
  _inputSystem->touchUpEvent.Remove(this, &PlayerShootingHandler::OnTouchUp);
  _onTankStop->Unsubscribe(this, &PlayerShootingHandler::UnlockShooting);
  _onPlatformCleared->Unsubscribe(this, &PlayerShootingHandler::LockShooting);
  _onLevelComplete->Unsubscribe(this, &PlayerShootingHandler::LockShooting);
  _onZoomIn->Unsubscribe(this, &PlayerShootingHandler::OnZoomIn);
  _onZoomOut->Unsubscribe(this, &PlayerShootingHandler::OnZoomOut);
  _onMissileLaunch->Unsubscribe(this, &PlayerShootingHandler::LaunchMissile);
}

void PlayerShootingHandler::OnTouchDown() {
  // Recorded before the test, so a press made while fire is locked still counts when
  // UnlockShooting runs.
  _wasShooting = true;
  if (_canShoot && !_isZoomIn) StartShooting();
}

// While zoomed the release belongs to the zoom crosshair (it launches the missile).
void PlayerShootingHandler::OnTouchUp() {
  // Cleared even while zoomed; OnZoomOut relies on this to notice that the finger has gone.
  _wasShooting = false;
  if (!_isZoomIn) StopShooting();
}

void PlayerShootingHandler::UnlockShooting() {
  _canShoot = true;
  // A finger already down when the tank stops starts the fire at once, without a new press.
  if (_wasShooting) StartShooting();
}

void PlayerShootingHandler::LockShooting() {
  // `_wasShooting` is left alone, so a finger held from one stop to the next fires again there.
  _canShoot = false;
  StopShooting();
}

// Zooming in does not stop a running fire.
void PlayerShootingHandler::OnZoomIn() { _isZoomIn = true; }

// A fire that went on through the zoom (a second finger pressed the zoom button) stops with it,
// unless a finger still holds the play area.
void PlayerShootingHandler::OnZoomOut() {
  _isZoomIn = false;
  // For example, a press starts the fire, a zoom in leaves it running, and the release clears
  // `_wasShooting` without stopping it; the zoom out then finds the launcher still shooting and
  // stops it here.
  if (!_wasShooting && _bulletsLauncher && _bulletsLauncher->Shooting()) StopShooting();
}

// Neither `_canShoot` nor `_isZoomIn` is consulted: whoever raises the event decides when a
// missile may go.
void PlayerShootingHandler::LaunchMissile() {
  if (_missileLauncher) _missileLauncher->LaunchMissile();
}

void PlayerShootingHandler::StartShooting() {
  if (!_bulletsLauncher) return;
  // The launcher's shooting flag must change together with the fire, here and in StopShooting,
  // because OnZoomOut reads it to learn whether a fire is running.
  _bulletsLauncher->StartFire();
  _bulletsLauncher->SetShooting(true);
}

void PlayerShootingHandler::StopShooting() {
  if (!_bulletsLauncher) return;
  _bulletsLauncher->StopFire();
  _bulletsLauncher->SetShooting(false);
}

IRONCOURSE_TYPE(PlayerShootingHandler, engine::Component);

}  // namespace Brenvik
