/*
 * Runs a soldier along waypoints and then hands him over to shooting. Move schedules Run after a
 * delay, Run starts a path tween, and the tween calls Arrive when it completes; the target is
 * passed along the whole way. The delay handle and the tween together tell whether a run is under
 * way, which is how Move turns down a second call.
 */
#include "game/enemies/EnemyWaypointsMove.h"

#include "engine/core/Codec.h"
#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Soldier.h"

namespace Brenvik {
namespace {

constexpr int kPathResolution = 10;

}  // namespace

void EnemyWaypointsMove::Describe(engine::TypeBuilder<EnemyWaypointsMove>& type) {
  type.Field("_waypoints", &EnemyWaypointsMove::_waypoints)
      .Field("_weapon", &EnemyWaypointsMove::_weapon)
      .Field("_duration", &EnemyWaypointsMove::_duration)
      .Field("_ease", &EnemyWaypointsMove::_ease)
      .Field("_lookAtDuration", &EnemyWaypointsMove::_lookAtDuration)
      .Field("_helicopterSoldier", &EnemyWaypointsMove::_helicopterSoldier);
  type.Method("SetupAfterHelicopterDrop", &EnemyWaypointsMove::SetupAfterHelicopterDrop)
      .Method("StopMove", &EnemyWaypointsMove::StopMove);
}

void EnemyWaypointsMove::Awake() {
  _soldier = GetComponent<Soldier>();
  _anim = GetComponent<engine::Animator>();
  _rigidbody = GetComponent<engine::Rigidbody>();
  // Hidden from the start, not from the beginning of the run; Arrive shows it.
  if (_weapon) _weapon->SetActive(false);
}

void EnemyWaypointsMove::Move(engine::Transform* t) {
  if (_helicopterSoldier || IsUnderWay()) return;
  // Integer arguments leave out the upper bound, so the delay is exactly 0 or 1; float arguments
  // would spread it in between.
  const auto delay = static_cast<float>(engine::Random::Range(0, 2));
  // The target is kept as a Ref, not a raw pointer, because the delay and the whole run pass
  // before Arrive reads it.
  _startDelayed = engine::Scheduler::CallDelayed(
      delay, [this, target = engine::Ref<engine::Transform>(t)] { Run(target); }, *this);
}

void EnemyWaypointsMove::Run(const engine::Ref<engine::Transform>& target) {
  // Kinematic, so that the tween alone moves the body and gravity does not pull against it.
  if (_rigidbody) _rigidbody->SetIsKinematic(true);
  if (_anim) _anim->SetBool("isRunning", true);
  std::vector<engine::Vec3> points;
  // Empty references are skipped; the path then leads straight to the next waypoint that is set.
  for (const engine::Ref<engine::Transform>& waypoint : _waypoints) {
    if (waypoint) points.push_back(waypoint->Position());
  }
  if (points.empty()) return;
  _moveTween = engine::Tweens::Path(GetTransform(), std::move(points), _duration,
                                    {.type = engine::PathType::Linear,
                                     .resolution = kPathResolution,
                                     .orientAlongPath = true,
                                     .lookAhead = _lookAtDuration})
                   .SetEase(_ease)
                   .OnComplete([this, target] { Arrive(target); });
}

// Undoes what Run and Awake set up before shooting starts, so the weapon is already active when
// StartShooting is called.
void EnemyWaypointsMove::Arrive(const engine::Ref<engine::Transform>& target) {
  if (_weapon) _weapon->SetActive(true);
  if (_rigidbody) _rigidbody->SetIsKinematic(false);
  if (_anim) _anim->SetBool("isRunning", false);
  if (_soldier) _soldier->StartShooting(target.Get());
}

void EnemyWaypointsMove::StopMove() { _moveTween.Kill(); }

IRONCOURSE_TYPE(EnemyWaypointsMove, engine::Component);

}  // namespace Brenvik
