/*
 * Drives a soldier from waking to its repeated attacks. StartShooting clears whatever an earlier
 * call left running, wakes the startable parts and schedules BeginFire, which attacks once and
 * then sets up the repeating call to Fire. A climb holds this off through _isClimbing until
 * EndClimbing hands over to the waypoint path or straight to StartShooting. Fire is virtual, so
 * derived soldiers change the attack and keep the cadence, and delayed calls carry the target as a
 * weak reference.
 */
#include "game/enemies/Soldier.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyWaypointsMove.h"
#include "game/player/Missile.h"

namespace Brenvik {
namespace {

constexpr float kFirstAttackDelay = 0.5f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kShotChance = 0.5f;

}  // namespace

void Soldier::Describe(engine::TypeBuilder<Soldier>& type) {
  type.Field("_shootingRate", &Soldier::_shootingRate)
      .RequiredField("_missile", &Soldier::_missile)
      .Field("_missileOrigin", &Soldier::_missileOrigin)
      .Field("_shootSFX", &Soldier::_shootSFX);
  type.Method("SetIsClimbing", &Soldier::SetIsClimbing)
      .Method("StartAnimation", &Soldier::StartAnimation)
      .Method("StopAnimation", &Soldier::StopAnimation);
}

void Soldier::Awake() {
  _animator = GetComponent<engine::Animator>();
  _rigidbody = GetComponent<engine::Rigidbody>();
  _soldierDie = GetComponent<SoldierDie>();
  for (IStartable* startable : Owner().GetComponents<IStartable>()) _components.emplace_back(startable);
}

void Soldier::OnDestroy() { _lookAT.Kill(); }

void Soldier::StartShooting(engine::Transform* other) {
  if (_isClimbing || IsDead()) return;
  if (_soldierDie) _soldierDie->StartCheckingScreenPos();
  // The old cadence, pending start and turn all end before new ones are made; otherwise each
  // further call would add another stream of attacks.
  _fire.Kill();
  // A start still pending from a call less than half a second ago would start a second cadence.
  startDelayed_.Kill();
  _lookAT.Kill();
  for (const engine::Ref<IStartable>& startable : _components) {
    if (startable) startable->Activate();
  }
  LookAt(other);
  startDelayed_ = engine::Scheduler::CallDelayed(
      kFirstAttackDelay, [this, target = engine::Ref<engine::Transform>(other)] { BeginFire(target); }, *this);
}

void Soldier::BeginFire(const engine::Ref<engine::Transform>& other) {
  // The first attack is made directly; the repeating call then supplies the later ones. Fire is
  // virtual, so both reach the derived attack, and a target that is gone arrives as null, which
  // Fire turns away.
  Fire(other.Get());
  _fire = engine::Scheduler::CallRepeating(
      _shootingRate, [this, other] { Fire(other.Get()); }, *this);
}

void Soldier::StartClimbing(float duration, engine::Transform* other) {
  _isClimbing = true;
  engine::Scheduler::CallDelayed(
      duration, [this, target = engine::Ref<engine::Transform>(other)] { EndClimbing(target); }, *this);
}

void Soldier::EndClimbing(const engine::Ref<engine::Transform>& other) {
  // The flag must drop before StartShooting below, which refuses to start while it is set.
  _isClimbing = false;
  if (_rigidbody) {
    _rigidbody->SetUseGravity(true);
    // Clears whatever speed the body still has, so the soldier begins its fall or run from rest.
    _rigidbody->SetVelocity(engine::Vec3(0.0f));
  }
  // A soldier with a path is handed to it instead of starting to shoot here.
  if (auto* path = GetComponent<EnemyWaypointsMove>()) {
    path->SetupAfterHelicopterDrop();
    path->Move(other.Get());
  } else {
    StartShooting(other.Get());
  }
}

void Soldier::Fire(engine::Transform* other) {
  // Each call draws anew, so a skipped attack only waits for the next turn of the cadence.
  if (other == nullptr || IsDead() || engine::Random::Value() > kShotChance) return;
  StartAnimation();
  // "IsShooting" goes on and off within this call, before any animator looks at it; a controller
  // that declares the trigger "Shot" is told of the shot that way, so it shows.
  if (_animator && _animator->Controller() != nullptr && _animator->Controller()->FindParameter("Shot") >= 0) {
    _animator->SetTrigger("Shot");
  }
  LookAt(other);
  if (_missileOrigin) {
    _missileOrigin->LookAt(other->Position());
    if (auto* missile = MakeProjectile(GetTransform().Parent()).GetComponent<Missile>()) missile->Move();
    if (_shootSFX != nullptr) _shootSFX->Play();
  }
  StopAnimation();
}

void Soldier::StartAnimation() {
  if (_animator) _animator->SetBool("IsShooting", true);
}

void Soldier::StopAnimation() {
  if (_animator) _animator->SetBool("IsShooting", false);
}

void Soldier::LookAt(engine::Transform* target) {
  if (target == nullptr) return;
  engine::Transform& transform = GetTransform();
  engine::Vec3 facing = target->Position();
  // Taking the soldier's own height keeps the turn level, so a target above or below does not tilt
  // the body.
  facing.y = transform.Position().y;
  _lookAT.Kill();
  // Linking the tween to the target's owner ties the turn to that object's lifetime; the previous
  // turn was killed above so two never pull on the same rotation.
  _lookAT = engine::Tweens::LookAt(transform, facing, kTurnSeconds).SetLink(target->Owner());
}

engine::SceneObject& Soldier::MakeProjectile(engine::Transform* parent) const {
  // Both the template and the origin are dereferenced unchecked, so callers test _missileOrigin
  // first and turn it before calling.
  return engine::Instantiate(*_missile, _missileOrigin->Position(), _missileOrigin->Rotation(), parent);
}

void Soldier::DisableCollider(engine::SceneObject& projectile) {
  if (auto* collider = projectile.GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

IRONCOURSE_TYPE(Soldier, engine::Component);

}  // namespace Brenvik
