#pragma once

#include "game/player/Missile.h"

namespace Brenvik {

// An enemy's projectile (bullet, rocket, grenade): it touches only the tank ("Player"), which it
// hits once, leaving its impact effect there before it goes; walls, props and other enemies it
// passes through on its flight. The player's bullets shoot it down (`Explode`).
class EnemyMissile : public Missile {
 public:
  static void Describe(engine::TypeBuilder<EnemyMissile>& type);

  // Bursts in the air: its effect where it is, under the level parent, and it is gone.
  void Explode();

 protected:
  void OnContact(const engine::Collision& collision) override;
};

}  // namespace Brenvik
