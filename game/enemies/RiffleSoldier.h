#pragma once

#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/enemies/Soldier.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// A rifleman: about four attacks in five fire a burst of `_noBullets` bullets, 0.1 s apart, from
// the muzzle under the level parent. A bullet is aimed half a unit above the target's origin,
// or, with chance `_missChance`, flies past it sideways with its collider off. A target that goes
// mid-burst ends the burst.
class RiffleSoldier final : public Soldier {
 public:
  static void Describe(engine::TypeBuilder<RiffleSoldier>& type);

  void Fire(engine::Transform* other) override;

 private:
  engine::Routine Burst(engine::Ref<engine::Transform> other);
  void FireBullet(const engine::Transform& other);

  int _noBullets = 0;
  float _missChance = 0.0f;
  Systems::Audio::AudioData* _bulletSFX = nullptr;

  engine::RoutineHandle burst_;
};

}  // namespace Brenvik
