#pragma once

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/feedback/TimeScalingSystem.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// The scripted character of the promotional scenes: its animation events call these to shoot,
// dance, jump into the tank, fire a missile straight ahead and start or end a slow motion.
class GirlAnimationsController final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GirlAnimationsController>& type);

  void Awake() override;

  void Shoot();
  void Dance();
  void TankJump();
  void LaunchMissileForward();
  void StartSM();
  void StopSM();

 private:
  engine::Vec3 _gameplayPosition{0.0f};
  const engine::Template* _missile = nullptr;
  engine::Ref<engine::Transform> _missileOrigin;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  TimeScalingSystem* _timeScalingSystem = nullptr;
  Systems::Audio::AudioData* _audioData = nullptr;

  engine::Ref<engine::Animator> animator_;
};

}  // namespace Brenvik
