#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

class Soldier;

// A soldier who runs a path before he shoots: woken (`Move`), he sets off 0 or 1 s later (soldiers
// of a platform go in two waves), runs kinematic through `_waypoints` in `_duration` seconds with
// his weapon hidden and the animator's "isRunning" on, and on arrival shows the weapon, takes his
// weight again and starts shooting. A rope soldier (`_helicopterSoldier`) ignores `Move` until
// his slide ends. A second `Move` while a run is pending or under way does nothing (a vehicle wakes everything below
// it, and the platform may wake the soldier too).
class EnemyWaypointsMove final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<EnemyWaypointsMove>& type);

  void Awake() override;

  void Move(engine::Transform* t);
  void Activate(engine::Transform& t) override { Move(&t); }
  // The slide is over: the next `Move` is obeyed.
  void SetupAfterHelicopterDrop() { _helicopterSoldier = false; }
  void StopMove();

  // Between a `Move` and the arrival.
  bool IsUnderWay() const { return _startDelayed.IsRunning() || _moveTween.IsActive(); }

 private:
  void Run(const engine::Ref<engine::Transform>& target);
  void Arrive(const engine::Ref<engine::Transform>& target);

  std::vector<engine::Ref<engine::Transform>> _waypoints;
  engine::Ref<engine::SceneObject> _weapon;
  float _duration = 0.0f;
  engine::Ease _ease = engine::Ease::Linear;
  float _lookAtDuration = 0.0f;
  bool _helicopterSoldier = false;

  engine::Tween _moveTween;
  engine::Ref<Soldier> _soldier;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::RoutineHandle _startDelayed;
};

}  // namespace Brenvik
