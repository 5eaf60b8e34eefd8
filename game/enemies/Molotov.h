#pragma once

#include "engine/tween/Tween.h"
#include "game/enemies/EnemyMissile.h"

namespace Brenvik {

// A thrown projectile (a fire bottle, a grenade): its flight to a point is one arc `_jumpPower`
// high lasting `_duration` seconds. It has no end of its own: one that lands without touching the
// tank stays where it fell until something removes it (its template may give it a lifetime).
class Molotov final : public EnemyMissile {
 public:
  static void Describe(engine::TypeBuilder<Molotov>& type);

  void OnDestroy() override;
  void Move(const engine::Vec3& target) override;

 private:
  float _duration = 0.0f;
  float _jumpPower = 0.0f;

  engine::Tween jump_;
};

}  // namespace Brenvik
