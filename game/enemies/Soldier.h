#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/IStartable.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// A soldier's weapon: when woken with the tank (`StartShooting`) it wakes the startable parts of
// its object, turns to the target and, from half a second later, attacks every `_shootingRate`
// seconds until it dies. The base soldier fires single aimed projectiles (about half of its
// attacks fire); `RiffleSoldier` fires bursts, `GrenadeSoldier` throws.
//
// While it slides down a rope or rides a moving vehicle (`_isClimbing`) it refuses to start, and
// a dead soldier neither starts nor fires. A second `StartShooting` replaces the first one,
// its pending start included, so there is only ever one cadence.
//
// Targets are weak: a target that is gone ends the current attack, and a gone or empty target
// makes every attack do nothing.
class Soldier : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Soldier>& type);

  void Awake() override;
  void OnDestroy() override;

  void StartShooting(engine::Transform* other);
  // Slides down a rope for `duration` seconds, then attacks `other` (after its path, if it has one).
  void StartClimbing(float duration, engine::Transform* other);
  void SetIsClimbing(bool value) { _isClimbing = value; }
  bool IsClimbing() const { return _isClimbing; }

  // One attack, called by the fire cadence.
  virtual void Fire(engine::Transform* other);
  virtual void StartAnimation();
  void StopAnimation();
  // Turns upright towards the target in 0.5 s.
  void LookAt(engine::Transform* target);

 protected:
  bool IsDead() const { return _soldierDie && _soldierDie->IsDead(); }
  // `_missile` made at the muzzle under `parent` (nullptr: the scene's root).
  engine::SceneObject& MakeProjectile(engine::Transform* parent) const;
  // The rigid body and the collider of a projectile that is not to hit anything.
  static void DisableCollider(engine::SceneObject& projectile);

  const engine::Template* _missile = nullptr;
  engine::Ref<engine::Transform> _missileOrigin;
  engine::Ref<engine::Animator> _animator;

 private:
  void BeginFire(const engine::Ref<engine::Transform>& other);
  void EndClimbing(const engine::Ref<engine::Transform>& other);

  float _shootingRate = 0.0f;
  // Played at every projectile the base attack sends (optional; riflemen and throwers attack their own way).
  Systems::Audio::AudioData* _shootSFX = nullptr;
  engine::Ref<engine::Rigidbody> _rigidbody;
  std::vector<engine::Ref<IStartable>> _components;
  engine::Ref<SoldierDie> _soldierDie;
  engine::RoutineHandle _fire;
  engine::RoutineHandle startDelayed_;
  engine::Tween _lookAT;
  bool _isClimbing = false;
};

}  // namespace Brenvik
