#include "game/player/PlayerMissile.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/LevelParent.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

void PlayerMissile::Describe(engine::TypeBuilder<PlayerMissile>& type) {
  type.Field("_explosionForce", &PlayerMissile::_explosionForce)
      .Field("_explosionRadius", &PlayerMissile::_explosionRadius)
      .Field("_power", &PlayerMissile::_power)
      .Field("_audioData", &PlayerMissile::_audioData);
}

void PlayerMissile::Awake() { level_ = LevelParent::Get(); }

void PlayerMissile::OnDestroy() {
  Missile::OnDestroy();
  if (onDestroy) onDestroy();
}

void PlayerMissile::Explode() {
  if (_audioData != nullptr) _audioData->Play();
  const engine::Vec3 centre = GetTransform().Position();
  for (engine::Collider* collider : engine::Physics::OverlapSphere(
           centre, _explosionRadius, engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore)) {
    // The tank fired it: its blast never harms the tank, as a barrel's blast does not.
    if (&collider->Owner() == &Owner() || collider->CompareTag("Player")) continue;
    if (auto* explosive = collider->GetComponent<ExplosiveObject>()) explosive->ExplodeImmediate(_power);
    Push(*collider);
    if (auto* soldier = collider->GetComponent<SoldierDie>()) soldier->TakeDamage(GetTransform(), _power);
  }
}

void PlayerMissile::OnContact(const engine::Collision& /*collision*/) {}

// The blast comes where the flight ends, in the level the missile was fired in; a level built since
// (a restart in this frame) is not touched.
void PlayerMissile::Arrive() {
  if (level_ == LevelParent::Get()) {
    if (_particleSystem != nullptr) {
      engine::Instantiate(*_particleSystem, GetTransform().Position(), GetTransform().Rotation(), LevelParent::Get());
    }
    Explode();
  }
  Missile::Arrive();
}

// Away from a point in front of the body along its own forward: every body goes back along its
// own axis.
void PlayerMissile::Push(engine::Collider& collider) const {
  auto* body = collider.GetComponent<engine::Rigidbody>();
  if (body == nullptr) return;
  const engine::Transform& at = collider.GetTransform();
  body->AddExplosionForce(_explosionForce * body->Mass(), at.Position() + at.Forward() * _explosionRadius,
                          _explosionRadius);
}

IRONCOURSE_TYPE(PlayerMissile, Missile);

}  // namespace Brenvik
