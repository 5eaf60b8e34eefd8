#include "game/player/PlayerBullet.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyMissile.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/LevelParent.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {
namespace {

constexpr float kLookAhead = 5.0f;

// Like a hit of the engine's ray, a contact names the body's transform when the collider belongs
// to one: that is where a soldier's or a vehicle's components sit.
engine::Transform& Struck(const engine::RaycastHit& hit) {
  return hit.rigidbody != nullptr ? hit.rigidbody->GetTransform() : *hit.transform;
}

}  // namespace

void PlayerBullet::Describe(engine::TypeBuilder<PlayerBullet>& type) {
  type.Field("_duration", &PlayerBullet::_duration)
      .Field("_distance", &PlayerBullet::_distance)
      .Field("_particleSystem", &PlayerBullet::_particleSystem)
      .Field("_layerMask", &PlayerBullet::_layerMask);
}

void PlayerBullet::Move() {
  engine::Transform& bullet = GetTransform();
  engine::Tweens::MoveBody(bullet, bullet.Position() + bullet.Forward() * _distance, _duration).OnComplete([this] {
    engine::Destroy(&Owner());
  });
}

// After the frame's moves, so the ray starts where the bullet is drawn.
void PlayerBullet::LateUpdate() {
  if (_destroyed) return;
  const engine::Transform& bullet = GetTransform();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(bullet.Position(), bullet.Forward(), hit, kLookAhead,
                               engine::LayerMask{~_layerMask.value}, engine::QueryTriggerInteraction::Ignore)) {
    Collide(Struck(hit));
  }
}

// Every contact leaves an impact effect, also a spent bullet's. It goes under the level, so it
// leaves with the level, and removes itself when its particles are done.
void PlayerBullet::OnCollisionEnter(const engine::Collision& collision) {
  if (_particleSystem != nullptr) {
    engine::Instantiate(*_particleSystem, GetTransform().Position(), GetTransform().Rotation(), LevelParent::Get());
  }
  Collide(*collision.transform);
}

void PlayerBullet::Collide(engine::Transform& other) {
  if (_destroyed || other.CompareTag("Player")) return;
  _destroyed = true;
  if (auto* explosive = other.GetComponent<ExplosiveObject>()) {
    explosive->Explode(other.Position());
    return;
  }
  if (auto* soldier = other.GetComponent<SoldierDie>()) soldier->TakeDamage(GetTransform());
  // Bullets shoot down incoming rockets and bottles.
  if (auto* incoming = other.GetComponent<EnemyMissile>()) incoming->Explode();
}

IRONCOURSE_TYPE(PlayerBullet, engine::Component);

}  // namespace Brenvik
