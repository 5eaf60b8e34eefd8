/*
 * Places the camera rig from one stored offset: while there is a target, LateUpdate turns
 * `_targetOffset` into a world position, and the view changes tween the offset instead of the rig.
 * Zooming runs on its own field of view tween, so it can overlap a move. Destruction of the tank
 * drops the target and tweens the rig itself. A restart stops these tweens and puts back the home
 * view, but following resumes only when a target is set again.
 */
#include "game/camera/CameraMovement.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/aim_camera/MainCamera.h"
#include "game/camera/ViewTimings.h"
#include "game/core/ChannelPairing.h"

namespace Brenvik {
namespace {

// The rig's frame rate: the follow and the tweens are tuned for it.
constexpr int kTargetFrameRate = 60;
// The gameplay-start dip passes this far behind the tank.
constexpr float kDipDepth = -2.0f;
constexpr float kZoomDelay = 0.4f;
constexpr float kDestroyedMove = 0.5f;

}  // namespace

void CameraMovement::Describe(engine::TypeBuilder<CameraMovement>& type) {
  type.RequiredField("_onZoomIn", &CameraMovement::_onZoomIn)
      .RequiredField("_onZoomOut", &CameraMovement::_onZoomOut)
      .RequiredField("_onRestart", &CameraMovement::_onRestart)
      .RequiredField("_onContinue", &CameraMovement::_onContinue)
      .RequiredField("_onTankStopped", &CameraMovement::_onTankStopped)
      .RequiredField("_onPlatformCleared", &CameraMovement::_onPlatformCleared)
      .RequiredField("_onTankDestroy", &CameraMovement::_onTankDestroy)
      .RequiredField("_onLevelComplete", &CameraMovement::_onLevelComplete)
      .RequiredField("_onGameplayStart", &CameraMovement::_onGameplayStart)
      .RequiredField("_onTargetChange", &CameraMovement::_onTargetChange)
      .Field("_speed", &CameraMovement::_speed)
      .Field("_zoom", &CameraMovement::_zoom)
      .Field("_targetOffset", &CameraMovement::_targetOffset)
      .Field("_forwardMoveOffset", &CameraMovement::_forwardMoveOffset)
      .Field("_finishOffset", &CameraMovement::_finishOffset);
}

void CameraMovement::Awake() {
  // The authored offset is the stop view. It has to be saved here, because Start calls OnRestart,
  // which overwrites `_targetOffset` with the finish offset.
  _cachedOffset = _targetOffset;
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
}

void CameraMovement::OnEnable() { Listen(true); }

void CameraMovement::OnDisable() { Listen(false); }

void CameraMovement::Listen(bool join) {
  using Systems::Core::Events::Pair;
  Pair(join, _onZoomIn, this, &CameraMovement::MoveCameraFront);
  Pair(join, _onZoomOut, this, &CameraMovement::MoveCameraBack);
  Pair(join, _onRestart, this, &CameraMovement::OnRestart);
  Pair(join, _onContinue, this, &CameraMovement::OnRestart);
  Pair(join, _onTargetChange, this, &CameraMovement::ChangeTarget);
  Pair(join, _onTankStopped, this, &CameraMovement::OnTankStop);
  Pair(join, _onTankDestroy, this, &CameraMovement::MoveCameraWhenDestroyed);
  Pair(join, _onLevelComplete, this, &CameraMovement::OnLevelComplete);
  Pair(join, _onPlatformCleared, this, &CameraMovement::OnPlatformCleared);
  Pair(join, _onGameplayStart, this, &CameraMovement::OnGameplayStart);
}

void CameraMovement::Start() { OnRestart(); }

void CameraMovement::OnDestroy() {
  _moveBack.Kill();
  _moveTween.Kill();
}

void CameraMovement::LateUpdate() {
  // Without a target the rig keeps the place that a tween or the restart gave it.
  if (_target) GetTransform().SetPosition(_target->TransformPoint(_targetOffset));
}

void CameraMovement::OnRestart() {
  // Stop whatever writes the offset, position or turn before setting them, or a running tween
  // would overwrite the reset on its next step.
  _moveTween.Kill();
  _move.Kill();
  _lookAt.Kill();
  // A zoom still under way would narrow the fresh view after its delay.
  _moveBack.Kill();
  if (engine::Camera* camera = MainCamera(_camera)) camera->SetFieldOfView(kNormalFieldOfView);
  _targetOffset = _finishOffset;
  // The follow writes only the position, so the turn left over from looking at the wreck has to be
  // undone here.
  GetTransform().SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Lasts only while there is no target; otherwise the next LateUpdate replaces it.
  GetTransform().SetPosition(engine::Vec3(0.0f));
}

void CameraMovement::ChangeTarget(engine::SceneObject* target) {
  // A null object ends the follow and leaves the rig where it is.
  _target = target != nullptr ? &target->GetTransform() : nullptr;
}

void CameraMovement::MoveOffsetTo(const engine::Vec3& offset, float duration) {
  _moveTween.Kill();
  _moveTween = engine::Tweens::To(_targetOffset, offset, duration).SetEase(engine::Ease::Linear).SetLink(Owner());
}

// The dip keeps the side and height of the stop view and changes only the depth, to -2. After a
// 0.8 s hold, 0.3 s in and 0.3 s out bring the rig to the stop view at about 1.4 s. CameraRotation
// ends its turn at about 1.1 s, when the rig is at the dip.
void CameraMovement::OnGameplayStart() {
  _moveBack.Kill();
  const engine::Vec3 behind(_cachedOffset.x, _cachedOffset.y, kDipDepth);
  _moveTween = engine::Tweens::To(_targetOffset, behind, ViewTimings::kDipHalf)
                   .SetDelay(ViewTimings::kDipDelay)
                   .SetEase(engine::Ease::Linear)
                   .SetLink(Owner())
                   .OnComplete([this] {
                     _moveTween = engine::Tweens::To(_targetOffset, _cachedOffset, ViewTimings::kDipHalf)
                                      .SetEase(engine::Ease::Linear)
                                      .SetLink(Owner());
                   });
}

void CameraMovement::OnTankStop() { MoveOffsetTo(_cachedOffset, ViewTimings::kPhaseMove); }

void CameraMovement::OnPlatformCleared() { MoveOffsetTo(_forwardMoveOffset, ViewTimings::kPhaseMove); }

void CameraMovement::OnLevelComplete() { MoveOffsetTo(_finishOffset, ViewTimings::kFinishMove); }

// The move to the stop view takes 0.6 s and the zoom waits 0.4 s, so the view starts to narrow
// during the last 0.2 s of the move.
void CameraMovement::MoveCameraFront() {
  _moveBack.Kill();
  OnTankStop();
  TweenFieldOfView(_zoom);
}

void CameraMovement::MoveCameraBack() {
  _moveBack.Kill();
  TweenFieldOfView(kNormalFieldOfView);
}

// Callers kill `_moveBack` first: this overwrites the handle, which serves both zoom directions,
// without stopping the old tween.
void CameraMovement::TweenFieldOfView(float degrees) {
  engine::Camera* camera = MainCamera(_camera);
  if (camera == nullptr) return;
  // The tween outlives this call, so its functions hold a Ref and test it each time instead of
  // keeping the raw pointer.
  const engine::Ref<engine::Camera> held(camera);
  // `_speed` is passed as the duration, so a larger value zooms more slowly.
  _moveBack = engine::Tweens::To<float>([held] { return held ? held->FieldOfView() : kNormalFieldOfView; },
                                        [held](float value) {
                                          if (held) held->SetFieldOfView(value);
                                        },
                                        degrees, _speed)
                  .SetDelay(kZoomDelay)
                  .SetLink(Owner());
}

void CameraMovement::MoveCameraWhenDestroyed() {
  if (!_target) return;
  // Read the tank's place and axes before the target is let go.
  const engine::Vec3 wreck = _target->Position();
  const engine::Vec3 forward = _target->Forward();
  const engine::Vec3 up = _target->Up();
  // With a target still set, LateUpdate would overwrite the move below every frame.
  _target = nullptr;
  engine::Transform& rig = GetTransform();
  // Relative to where the rig is now: with up (0, 1, 0) and forward (0, 0, 1) it travels by (0, 3,
  // -1), while the look-at point is the wreck plus (0, -1, 1).
  _move = engine::Tweens::Move(rig, 3.0f * up - forward, kDestroyedMove).SetRelative();
  _lookAt = engine::Tweens::LookAt(rig, wreck - engine::Vec3(0.0f, 1.0f, 0.0f) + forward, kDestroyedMove);
}

IRONCOURSE_TYPE(CameraMovement, engine::Component);

}  // namespace Brenvik
