/*
 * Turns the camera locally to match the view that CameraMovement moves the rig to, using the same
 * events and shared durations. Turns go through RotateTo, which keeps a single tween, while
 * ResetPosition jumps straight to the home view. Awake must save the authored angles before Start
 * resets them.
 */
#include "game/camera/CameraRotation.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/tween/Tweens.h"
#include "game/camera/ViewTimings.h"
#include "game/core/ChannelPairing.h"

namespace Brenvik {

void CameraRotation::Describe(engine::TypeBuilder<CameraRotation>& type) {
  type.RequiredField("_onTankStopped", &CameraRotation::_onTankStopped)
      .RequiredField("_onZoomIn", &CameraRotation::_onZoomIn)
      .RequiredField("_onRestart", &CameraRotation::_onRestart)
      .RequiredField("_onPlatformCleared", &CameraRotation::_onPlatformCleared)
      .RequiredField("_onLevelComplete", &CameraRotation::_onLevelComplete)
      .RequiredField("_onSystemsInitialized", &CameraRotation::_onSystemsInitialized)
      .RequiredField("_onGameplayStart", &CameraRotation::_onGameplayStart)
      .Field("_forwardMoveRotation", &CameraRotation::_forwardMoveRotation)
      .Field("_levelCompleteRotation", &CameraRotation::_levelCompleteRotation);
}

// The stop view comes from these angles; read after ResetPosition, they would be those of the
// level-complete view.
void CameraRotation::Awake() { _cachedRotation = GetTransform().LocalEulerAngles(); }

void CameraRotation::OnEnable() { Listen(true); }

void CameraRotation::OnDisable() { Listen(false); }

void CameraRotation::Listen(bool join) {
  using Systems::Core::Events::Pair;
  Pair(join, _onTankStopped, this, &CameraRotation::OnTankStop);
  // Zooming in also moves the rig to the stop view, so the camera needs the same turn.
  Pair(join, _onZoomIn, this, &CameraRotation::OnTankStop);
  Pair(join, _onRestart, this, &CameraRotation::ResetPosition);
  Pair(join, _onSystemsInitialized, this, &CameraRotation::ResetPosition);
  Pair(join, _onLevelComplete, this, &CameraRotation::OnLevelComplete);
  Pair(join, _onPlatformCleared, this, &CameraRotation::OnPlatformCleared);
  Pair(join, _onGameplayStart, this, &CameraRotation::OnGameplayStart);
}

void CameraRotation::Start() { ResetPosition(); }

// The tween writes to this object's transform, so it must not run on after the object is gone.
void CameraRotation::OnDestroy() { _rotationTween.Kill(); }

// Returns the stored tween itself, so that a caller can still add settings such as a delay.
engine::Tween& CameraRotation::RotateTo(const engine::Vec3& eulerDegrees, float duration) {
  _rotationTween.Kill();
  _rotationTween = engine::Tweens::LocalRotate(GetTransform(), eulerDegrees, duration).SetEase(engine::Ease::Linear);
  return _rotationTween;
}

void CameraRotation::ResetPosition() {
  // A turn still running or waiting out its delay would carry the camera away from the home view
  // again.
  _rotationTween.Kill();
  GetTransform().SetLocalEulerAngles(_levelCompleteRotation);
}

void CameraRotation::OnGameplayStart() {
  // Waits 0.8 s and turns for 0.3 s, in step with the first half of the rig's dip.
  RotateTo(_cachedRotation, ViewTimings::kDipHalf).SetDelay(ViewTimings::kDipDelay);
}

void CameraRotation::OnTankStop() { RotateTo(_cachedRotation, ViewTimings::kPhaseMove); }

void CameraRotation::OnPlatformCleared() { RotateTo(_forwardMoveRotation, ViewTimings::kPhaseMove); }

void CameraRotation::OnLevelComplete() { RotateTo(_levelCompleteRotation, ViewTimings::kFinishMove); }

IRONCOURSE_TYPE(CameraRotation, engine::Component);

}  // namespace Brenvik
