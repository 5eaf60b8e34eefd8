#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The camera rig: it follows the tank at `_targetOffset` in the tank's own space and tweens that
// offset between the views of a level (home and finish, stop, drive), narrows the main camera's
// field of view while zoomed, and when the tank is destroyed lets go of it and swings up over the
// wreck. The view direction is the camera's own (CameraRotation below the rig); the follow never
// turns the rig.
class CameraMovement final : public engine::Component {
 public:
  // The field of view outside the zoom.
  static constexpr float kNormalFieldOfView = 60.0f;

  static void Describe(engine::TypeBuilder<CameraMovement>& type);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  void MoveCameraFront();
  void MoveCameraBack();
  void OnRestart();
  void ChangeTarget(engine::SceneObject* target);
  void OnTankStop();
  void MoveCameraWhenDestroyed();
  void OnLevelComplete();
  void OnPlatformCleared();
  void OnGameplayStart();

  const engine::Vec3& TargetOffset() const { return _targetOffset; }
  void SetTargetOffset(const engine::Vec3& offset) { _targetOffset = offset; }
  engine::Transform* Target() const { return _target.Get(); }

 private:
  void Listen(bool join);
  // Replaces the running offset tween with one to `offset`, linear.
  void MoveOffsetTo(const engine::Vec3& offset, float duration);
  void TweenFieldOfView(float degrees);

  Systems::Core::Events::SimpleEvent* _onZoomIn = nullptr;
  Systems::Core::Events::SimpleEvent* _onZoomOut = nullptr;
  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  Systems::Core::Events::SimpleEvent* _onContinue = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankStopped = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformCleared = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankDestroy = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _onGameplayStart = nullptr;
  Systems::Core::Events::SceneObjectEvent* _onTargetChange = nullptr;
  float _speed = 0.0f;
  float _zoom = kNormalFieldOfView;
  engine::Vec3 _targetOffset{0.0f};
  engine::Vec3 _forwardMoveOffset{0.0f};
  engine::Vec3 _finishOffset{0.0f};

  engine::Vec3 _cachedOffset{0.0f};
  // Taken on first use: the camera below the rig is enabled after the rig wakes.
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Transform> _target;
  engine::Tween _moveTween;
  engine::Tween _moveBack;
  engine::Tween _move;
  engine::Tween _lookAt;
};

}  // namespace Brenvik
