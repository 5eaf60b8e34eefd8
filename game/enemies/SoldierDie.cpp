/*
 * Counts hits down and turns a soldier into a ragdoll exactly once. Bullets, hard contacts, blasts
 * and the loss of the carrying vehicle all end in Kill, which sets _isDead, tells the listeners
 * and starts a routine that swaps the object on the next frame. The blast, if there was one,
 * travels with that routine as an optional value, and its absence selects the plain throw. Awake
 * must run before hits arrive, since it fills the counter from the data.
 */
#include "game/enemies/SoldierDie.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/enemies/EnemyWaypointsMove.h"
#include "game/enemies/RagdollController.h"
#include "game/enemies/Soldier.h"
#include "game/feedback/PropertyBlockChanger.h"

namespace Brenvik {
namespace {

// A plain death throws the body from this far in front of the soldier, within this radius.
constexpr float kPlainThrowOffset = 0.5f;
constexpr float kPlainThrowRadius = 1.0f;

}  // namespace

void SoldierDie::Describe(engine::TypeBuilder<SoldierDie>& type) {
  type.RequiredField("_ragdoll", &SoldierDie::_ragdoll)
      .Field("enemyHealthBar", &SoldierDie::enemyHealthBar)
      .Field("_skinnedMeshRenderer", &SoldierDie::_skinnedMeshRenderer)
      .RequiredField("_onEnemyKill", &SoldierDie::_onEnemyKill)
      .Field("_hitSFX", &SoldierDie::_hitSFX)
      .Field("_force", &SoldierDie::_force)
      .Field("_velocityMagnitude", &SoldierDie::_velocityMagnitude)
      .RequiredField("_noBulletsToDie", &SoldierDie::_noBulletsToDie)
      .Field("onDestroy", &SoldierDie::onDestroy)
      .Field("onHit", &SoldierDie::onHit)
      .Field("onDestroyTransform", &SoldierDie::onDestroyTransform);
  type.Method("ActivateHealthBar", &SoldierDie::ActivateHealthBar)
      .Method("StartCheckingScreenPos", &SoldierDie::StartCheckingScreenPos)
      .Method("SetVelocityMagnitude", &SoldierDie::SetVelocityMagnitude);
}

void SoldierDie::Awake() {
  _cachedNOBullets = _noBulletsToDie.value;
  if (engine::Camera* main = engine::Camera::Main()) _camera = main;
  // Whatever carries the soldier and explodes takes the soldier with it, dead.
  if (engine::SceneObject* parent = Owner().Parent()) {
    // The search starts at the parent, so an explosive object further up the hierarchy is found
    // too.
    vehicle_ = parent->GetComponentInParent<ExplosiveObject>();
    if (vehicle_) vehicle_->onDestroy.AddListener(engine::Callback<>::Of(this, &SoldierDie::DieWithVehicle));
  }
}

void SoldierDie::OnDestroy() {
  // Takes the listener off again so the vehicle does not call a soldier that no longer exists.
  if (vehicle_) vehicle_->onDestroy.RemoveListener(engine::Callback<>::Of(this, &SoldierDie::DieWithVehicle));
}

// The position goes unused by a plain death; the soldier's own merely fills the parameter.
void SoldierDie::DieWithVehicle() { Die(GetTransform().Position()); }

void SoldierDie::TakeDamage(const engine::Transform& other) {
  --_cachedNOBullets;
  if (_hitSFX != nullptr) _hitSFX->Play();
  onHit.Invoke();
  if (_skinnedMeshRenderer) {
    engine::Scheduler::Start(PropertyBlockChanger::DoHitAnimation(*_skinnedMeshRenderer), Owner());
  }
  // The equality test fires on the hit that reaches 0; further single hits take the count below it
  // and do not ask for death again.
  if (_cachedNOBullets == 0) Die(other.Position());
  if (enemyHealthBar) {
    // The divisor is at least 1 because HitCount refuses smaller values on load.
    enemyHealthBar->UpdateUI(static_cast<float>(_cachedNOBullets) / static_cast<float>(_noBulletsToDie.value));
  }
}

void SoldierDie::TakeDamage(const engine::Transform& other, float power) {
  // A hit never gives hits back, whatever a weapon's data says.
  const int bullets = static_cast<int>(std::trunc(std::max(power, 0.0f)));
  // Removes all but one of the bullets and leaves the last to the call below, which also plays the
  // effects. With 5 left and power 3, 5 + 1 - 3 gives 3 and the call makes it 2. Power 0.5
  // truncates to 0, so 6 becomes 5 again and nothing is lost. With 2 left and power 10 the floor
  // of 1 applies, so the count lands exactly on 0 and the death test holds.
  _cachedNOBullets = std::max(_cachedNOBullets + 1 - bullets, 1);
  TakeDamage(other);
}

void SoldierDie::OnCollisionEnter(const engine::Collision& collision) {
  if (_isDead) return;
  // Either reason is enough: a relative speed above the limit at any time, or any contact at all
  // out of view once checking has started.
  if (glm::length(collision.relativeVelocity) > _velocityMagnitude || (_isActive && IsOffScreen())) {
    Die(collision.transform->Position());
  }
}

bool SoldierDie::IsOffScreen() {
  if (!_camera) _camera = engine::Camera::Main();
  // Without a camera nothing counts as out of view, so only the speed can kill.
  if (!_camera) return false;
  const engine::Vec3 screen = _camera->WorldToScreenPoint(GetTransform().Position());
  // A point behind the camera projects into the picture mirrored: it is not in view.
  return screen.z <= 0.0f || screen.x < 0.0f || screen.y < 0.0f ||
         screen.x > static_cast<float>(_camera->PixelWidth()) || screen.y > static_cast<float>(_camera->PixelHeight());
}

void SoldierDie::Die(const engine::Vec3& /*pos*/) { Kill(std::nullopt); }

void SoldierDie::Die(const engine::Vec3& pos, float force, float radius) {
  Kill(Throw{.origin = pos, .force = force, .radius = radius});
}

void SoldierDie::Kill(std::optional<Throw> blast) {
  if (_isDead) return;
  engine::Haptics::MediumImpact();
  // Set before the listeners are told, so one that hits or kills this soldier again comes back
  // into Kill and returns at once.
  _isDead = true;
  onDestroy.Invoke();
  onDestroyTransform.Invoke(&GetTransform());
  _onEnemyKill->Invoke(GetTransform().Position());
  engine::Scheduler::Start(ReplaceNextFrame(blast), *this);
}

// Whoever killed the soldier this frame (a bullet, a blast, a contact) still finds him there.
engine::Routine SoldierDie::ReplaceNextFrame(std::optional<Throw> blast) {
  co_await engine::NextFrame();
  ReplaceWithRagdoll(blast);
}

void SoldierDie::ReplaceWithRagdoll(const std::optional<Throw>& blast) {
  engine::Transform& transform = GetTransform();
  // The pose is read now, not at the moment of death, so a plain throw starts 0.5 in front of
  // where the soldier stands when replaced. The blast pushes away from that point, which sends the
  // body backwards.
  const Throw thrown = blast.value_or(Throw{.origin = transform.Position() + transform.Forward() * kPlainThrowOffset,
                                            .force = _force,
                                            .radius = kPlainThrowRadius});
  engine::SceneObject& body =
      engine::Instantiate(*_ragdoll, transform.Position(), transform.Rotation(), transform.Parent());
  if (auto* controller = body.GetComponent<RagdollController>()) {
    controller->Throw(thrown.origin, thrown.force, thrown.radius);
  }
  // The scale is copied separately because Instantiate is given only position, rotation and
  // parent.
  body.GetTransform().SetLocalScale(transform.LocalScale());
  // Comes last, since the transform used above belongs to the object being destroyed.
  engine::Destroy(&Owner());
}

void SoldierDie::StartCheckingScreenPos() { _isActive = true; }

void SoldierDie::SetVelocityMagnitude(float velocityMagnitude) { _velocityMagnitude = velocityMagnitude; }

void SoldierDie::ActivateHealthBar() {
  if (!enemyHealthBar) return;
  if (engine::SceneObject* holder = enemyHealthBar->Owner().Parent()) holder->SetActive(true);
}

void SoldierDie::Attack(engine::Transform& tank) {
  // The path wins when both components are present; starting the shooting here too would bypass
  // the run.
  if (auto* path = GetComponent<EnemyWaypointsMove>()) {
    path->Move(&tank);
  } else if (auto* soldier = GetComponent<Soldier>()) {
    soldier->StartShooting(&tank);
  }
}

IRONCOURSE_TYPE(SoldierDie, engine::Component);

}  // namespace Brenvik
