#pragma once

#include "game/core/SimpleEvent.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// A stand-in for the player's tank where soldiers are tried out without the game (the combat
// sandbox, the soldiers' benchmark): tagged "Player", it takes every enemy hit, raising `TankHit`
// each time as the tank does, and never bursts.
class TankDummy final : public ExplosiveObject {
 public:
  static void Describe(engine::TypeBuilder<TankDummy>& type);

  // It counts no hits, so it has no count to check.
  void Awake() override {}
  void Explode(const engine::Vec3& hit) override;
  void ExplodeImmediate(float power) override;

 private:
  Systems::Core::Events::SimpleEvent* _onTankHit = nullptr;
};

}  // namespace Brenvik
