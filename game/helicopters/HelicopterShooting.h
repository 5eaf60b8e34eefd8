#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/enemies/EnemyMissile.h"
#include "game/level/IStartableTransform.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// The missiles hanging under a helicopter, fired one by one every `_shootingRate` seconds (the
// first one a whole rate after the wake) at the tank, or 20 units down their own down direction
// once the tank is gone. A missile shot down while still hanging is skipped: the next one left
// goes in its turn. Firing ends with the helicopter.
class HelicopterShooting final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<HelicopterShooting>& type);

  void Activate(engine::Transform& target) override;
  void PlayShootSFX();

  int Fired() const { return fired_; }

 private:
  void FireNext();

  std::vector<engine::Ref<EnemyMissile>> _missiles;
  float _shootingRate = 0.0f;
  Systems::Audio::AudioData* _shootSFX = nullptr;

  engine::RoutineHandle _fire;
  std::size_t _currentMissile = 0;
  engine::Ref<engine::Transform> target_;
  int fired_ = 0;
};

}  // namespace Brenvik
