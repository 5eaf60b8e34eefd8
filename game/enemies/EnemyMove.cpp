/*
 * Pushes its object along the tank's forward direction while the tank stays in the trigger, once
 * Activate has been called. A collision and StopMove set the same flag, which nothing here clears.
 */
#include "game/enemies/EnemyMove.h"

#include "engine/core/Codec.h"
#include "engine/core/Time.h"

namespace Brenvik {

void EnemyMove::Describe(engine::TypeBuilder<EnemyMove>& type) {
  type.Field("_minDistance", &EnemyMove::_minDistance).Field("_speed", &EnemyMove::_speed);
  type.Method("Activate", &EnemyMove::Activate).Method("StopMove", &EnemyMove::StopMove);
}

void EnemyMove::OnTriggerStay(engine::Collider& other) {
  if (!_start || _isBlocked) return;
  const engine::Transform& tank = other.GetTransform();
  if (!tank.CompareTag("Player")) return;
  engine::Transform& transform = GetTransform();
  if (glm::distance(transform.Position(), tank.Position()) >= _minDistance) return;
  // The direction is where the tank faces, not where it travels. At speed 5 and a fixed step of
  // 0.02 s, one call moves 0.1 units.
  transform.SetPosition(transform.Position() + tank.Forward() * (engine::Time::FixedDeltaTime() * _speed));
}

void EnemyMove::OnCollisionEnter(const engine::Collision& /*collision*/) { _isBlocked = true; }

IRONCOURSE_TYPE(EnemyMove, engine::Component);

}  // namespace Brenvik
