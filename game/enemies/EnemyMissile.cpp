/*
 * Narrows the base missile's contact handling to objects tagged "Player", and adds a burst that
 * needs no contact.
 */
#include "game/enemies/EnemyMissile.h"

#include "engine/scene/ObjectLifetime.h"
#include "game/level/LevelParent.h"

namespace Brenvik {

void EnemyMissile::Describe(engine::TypeBuilder<EnemyMissile>& type) { type.Method("Explode", &EnemyMissile::Explode); }

void EnemyMissile::OnContact(const engine::Collision& collision) {
  if (collision.transform->CompareTag("Player")) Missile::OnContact(collision);
}

// The effect takes its place and rotation from the missile, so it is made before the missile is
// destroyed; without an effect the missile just goes.
void EnemyMissile::Explode() {
  if (_particleSystem != nullptr) {
    const engine::Transform& transform = GetTransform();
    engine::Instantiate(*_particleSystem, transform.Position(), transform.Rotation(), LevelParent::Get());
  }
  engine::Destroy(&Owner());
}

IRONCOURSE_TYPE(EnemyMissile, Missile);

}  // namespace Brenvik
