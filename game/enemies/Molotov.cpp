/*
 * Flies a projectile to a point as a single jump tween, and keeps that tween so destruction can
 * stop it before the base class cleans up.
 */
#include "game/enemies/Molotov.h"

#include "engine/core/Codec.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {

void Molotov::Describe(engine::TypeBuilder<Molotov>& type) {
  type.Field("_duration", &Molotov::_duration).Field("_jumpPower", &Molotov::_jumpPower);
}

void Molotov::OnDestroy() {
  jump_.Kill();
  EnemyMissile::OnDestroy();
}

void Molotov::Move(const engine::Vec3& target) {
  jump_ = engine::Tweens::Jump(GetTransform(), target, _jumpPower, 1, _duration);
}

IRONCOURSE_TYPE(Molotov, EnemyMissile);

}  // namespace Brenvik
