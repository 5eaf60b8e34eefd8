/*
 * Keeps an object facing a target by chaining one-second look-at tweens. Each one reads the
 * target's position once, at its start, and its completion starts the next, until the target is
 * gone or the tween is killed.
 */
#include "game/vehicles/EnemyTurretRotation.h"

#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

constexpr float kTurnSeconds = 1.0f;

}  // namespace

void EnemyTurretRotation::Describe(engine::TypeBuilder<EnemyTurretRotation>& /*type*/) {}

void EnemyTurretRotation::OnDestroy() { _lookAt.Kill(); }

void EnemyTurretRotation::Activate(engine::Transform& target) { Aim(engine::Ref<engine::Transform>(&target)); }

void EnemyTurretRotation::Aim(const engine::Ref<engine::Transform>& target) {
  if (!target) return;
  engine::Vec3 point = target->Position();
  // Aimed at the turret's own height so it never tilts: from height 2, a target at (3, 0, 4) gives
  // (3, 2, 4).
  point.y = GetTransform().Position().y;
  _lookAt.Kill();
  _lookAt =
      engine::Tweens::LookAt(GetTransform(), point, kTurnSeconds).SetLink(target->Owner()).OnComplete([this, target] {
        Aim(target);
      });
}

IRONCOURSE_TYPE(EnemyTurretRotation, engine::Component);

}  // namespace Brenvik
