#include "game/player/Missile.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/Tweens.h"
#include "game/core/Log.h"
#include "game/level/LevelParent.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {
namespace {

// Destroyed, or under something that is.
bool IsGoing(const engine::SceneObject& object) {
  for (const engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at->IsDestroying()) return true;
  }
  return false;
}

}  // namespace

void Missile::Describe(engine::TypeBuilder<Missile>& type) {
  type.Field("_speed", &Missile::_speed)
      .Field("_distance", &Missile::_distance)
      .Field("_particleSystem", &Missile::_particleSystem);
}

void Missile::Awake() {
  if (_distance > 0.0f) return;
  Systems::Utility::Log::Error("Missile on \"" + Owner().HierarchyPath() +
                               "\": _distance must be greater than 0, got " + Systems::Utility::Log::Text(_distance) +
                               "; its flights to a point end at once");
}

void Missile::OnDestroy() { _move.Kill(); }

void Missile::OnCollisionEnter(const engine::Collision& collision) { OnContact(collision); }

void Missile::Move(const engine::Vec3& target) {
  const float distance = glm::distance(GetTransform().Position(), target);
  FlyTo(target, _distance > 0.0f ? distance / _distance * _speed : 0.0f);
}

void Missile::Move() { FlyTo(GetTransform().Position() + GetTransform().Forward() * _distance, _speed); }

void Missile::FlyTo(const engine::Vec3& target, float duration) {
  _move = engine::Tweens::MoveBody(GetTransform(), target, duration).SetLink(Owner()).OnComplete([this] {
    engine::Destroy(&Owner());
  });
}

void Missile::OnContact(const engine::Collision& collision) {
  engine::SceneObject& touched = collision.transform->Owner();
  const engine::Vec3 point = collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point;
  if (auto* explosive = touched.GetComponent<ExplosiveObject>()) explosive->Explode(point);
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
