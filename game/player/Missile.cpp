/*
 * Flies a body along one tween, kept in `_move`, and ends the flight either in OnContact or in
 * Arrive. Both base versions destroy the owner, and OnDestroy then stops the tween. Both are
 * virtual, so a derived projectile can change what a touch or an arrival does while the flight
 * itself stays the same.
 */
#include "game/player/Missile.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelParent.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {
namespace {

// Destroyed, or under something that is.
bool IsGoing(const engine::SceneObject& object) {
  // The walk starts at the object itself and goes up to the root, since a child goes when its
  // ancestor does.
  for (const engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at->IsDestroying()) return true;
  }
  return false;
}

}  // namespace

void Missile::Describe(engine::TypeBuilder<Missile>& type) {
  type.Field("_speed", &Missile::_speed)
      .RequiredField("_distance", &Missile::_distance)
      .Field("_particleSystem", &Missile::_particleSystem);
}

// The tween's completion captures `this`, so it must not outlive the component.
void Missile::OnDestroy() { _move.Kill(); }

void Missile::OnCollisionEnter(const engine::Collision& collision) { OnContact(collision); }

void Missile::Move(const engine::Vec3& target) {
  // `_speed` is the time in seconds for a flight of `_distance`, so the duration scales with the
  // way to go: with `_distance` 20 and `_speed` 2, a target 10 units away takes 10 / 20 * 2 = 1
  // second.
  const float distance = glm::distance(GetTransform().Position(), target);
  // Only a projectile made in code can lack its distance (data requires it): it arrives at once.
  FlyTo(target, _distance.IsSet() ? distance / _distance * _speed : 0.0f);
}

void Missile::Move() { FlyTo(GetTransform().Position() + GetTransform().Forward() * _distance.Value(), _speed); }

void Missile::FlyTo(const engine::Vec3& target, float duration) {
  _move = engine::Tweens::MoveBody(GetTransform(), target, duration).SetLink(Owner()).OnComplete([this] { Arrive(); });
}

void Missile::Arrive() { engine::Destroy(&Owner()); }

void Missile::OnContact(const engine::Collision& collision) {
  engine::SceneObject& touched = collision.transform->Owner();
  // A collision may carry no contact points; the projectile's own position then stands for the
  // point of impact.
  const engine::Vec3 point = collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
  if (auto* explosive = touched.GetComponent<ExplosiveObject>()) explosive->Explode(point);
  // This comes after Explode, which may set the touched object on its way out; only then can
  // MakeImpactEffect see that and choose the level parent.
  MakeImpactEffect(point, touched);
  engine::Destroy(&Owner());
}

void Missile::MakeImpactEffect(const engine::Vec3& point, engine::SceneObject& parent) const {
  if (_particleSystem == nullptr) return;
  engine::Transform* under = IsGoing(parent) ? LevelParent::Get() : &parent.GetTransform();
  engine::Instantiate(*_particleSystem, point, GetTransform().Rotation(), under);
}

IRONCOURSE_TYPE(Missile, engine::Component);

}  // namespace Brenvik
