#pragma once

#include <string>

#include "game/enemies/Soldier.h"

namespace Brenvik {

// A soldier who throws grenades or fire bottles: every attack plays the throw state `_animation`,
// whose animation event calls `Throw` at the moment of release. The projectile flies to the
// target, or, with chance `_missChance`, about 20 units ahead of the thrower and a little aside,
// with its collider off.
class GrenadeSoldier final : public Soldier {
 public:
  static void Describe(engine::TypeBuilder<GrenadeSoldier>& type);

  void Fire(engine::Transform* other) override;
  void StartAnimation() override;
  // Releases the projectile; called by the throw animation.
  void Throw();

 private:
  std::string _animation;
  float _missChance = 0.0f;

  engine::Ref<engine::Transform> _target;
};

}  // namespace Brenvik
