#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The tank's drive: a routine pushes the tank along its own forward direction every frame (on
// scaled game time, so slow motion slows it) and scrolls the track texture. The tank stands until
// gameplay starts, halts in each stop zone (SmoothStop), pauses while zoomed, and after a clear
// stands half a second, then accelerates to its normal speed within a second.
class ForwardMove final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ForwardMove>& type);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Halts the tank at once and runs its speed down to 0 over `time` seconds, so that the next
  // start accelerates from standstill; `onComplete` (may be empty) when the speed is 0. A stop ends
  // any slow-down.
  void SmoothStop(float time, std::function<void()> onComplete);
  // The slow-motion driving speed, until the normal speed is set again.
  void SetSMSpeed();
  void SetNormalSpeed();
  bool SlowedDown() const { return slowedDown_; }

  float Speed() const { return _speed; }
  float TiresRotationSpeed() const { return _tiresRotationSpeed; }
  bool Driving() const { return _move.IsRunning() && !_move.IsPaused(); }

 private:
  void OnGameplayStart();
  void StopMove();
  void ResumeMove();
  void SmoothStart();
  void Accelerate();
  engine::Routine Move();

  engine::Material* _tiresMaterial = nullptr;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::SceneObject> _soldierMesh;
  Systems::Core::Events::SimpleEvent* _onZoomIn = nullptr;
  Systems::Core::Events::SimpleEvent* _onZoomOut = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformCleared = nullptr;
  Systems::Core::Events::SimpleEvent* _onGameplayStart = nullptr;
  float _speed = 0.0f;
  float _slowMotionSpeed = 0.0f;
  float _tiresRotationSpeed = 0.0f;

  engine::RoutineHandle _move;
  engine::Tween _smoothMove;
  float _cachedSpeed = 0.0f;
  bool slowedDown_ = false;
};

}  // namespace Brenvik
