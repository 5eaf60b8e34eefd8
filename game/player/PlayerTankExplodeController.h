#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/services/audio/AudioData.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// The tank's health and destruction. It starts each tank with `PlayerHealth` hits; every enemy
// hit costs one (`PlayerCurrentHealth`, shown by the HUD), shakes the camera and raises TankHit,
// and the last one bursts the tank into its debris, raises TankDestroyed and, a second later,
// LevelEnd(false). Once the tank is destroyed, or the level is complete, hits are ignored: a
// projectile still in the air cannot fail a level already won, and health never goes below 0.
class PlayerTankExplodeController final : public ExplosiveObject {
 public:
  static void Describe(engine::TypeBuilder<PlayerTankExplodeController>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Explode(const engine::Vec3& hit) override;
  void ExplodeImmediate(float power) override;

  // Whether hits still count.
  bool TakesHits() const { return !_exploded && !levelComplete_; }

 protected:
  // Only enemy projectiles ("EnemyMissile") touch the tank's health.
  void OnContact(const engine::Collision& collision) override;

 private:
  void OnLevelComplete();
  void EndLevelLost();

  Systems::Core::Events::SimpleEvent* _onTankHit = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankDestroyed = nullptr;
  Systems::Core::Events::BoolEvent* _onLevelEnd = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _playerHealth = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _playerCurrentHealth = nullptr;
  Systems::Audio::AudioData* _audioData = nullptr;

  bool levelComplete_ = false;
};

}  // namespace Brenvik
