#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "game/player/Missile.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// The player's missile: it passes through whatever it touches, flies exactly to the aimed point
// and blows up there, hitting, pushing and damaging everything within its radius but the tank
// itself. A missile removed before it arrives (with its level, on a restart) blasts nothing, so
// the level built after it is left alone; either way `onDestroy` is told.
class PlayerMissile final : public Missile {
 public:
  static void Describe(engine::TypeBuilder<PlayerMissile>& type);

  void Awake() override;
  void OnDestroy() override;

  void Explode();

  // Told once, when the missile goes. One target (the launcher's).
  engine::Callback<> onDestroy;

 protected:
  void OnContact(const engine::Collision& collision) override;
  void Arrive() override;

 private:
  void Push(engine::Collider& collider) const;

  float _explosionForce = 0.0f;
  float _explosionRadius = 0.0f;
  float _power = 0.0f;
  Systems::Audio::AudioData* _audioData = nullptr;

  // The level the missile was fired in: it blasts only there.
  engine::Ref<engine::Transform> level_;
};

}  // namespace Brenvik
