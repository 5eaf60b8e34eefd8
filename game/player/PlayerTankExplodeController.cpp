/*
 * Counts the tank's hits on top of ExplosiveObject and turns the last one into a lost level.
 * Contacts, direct explosions and immediate ones all pass TakesHits first, so nothing counts after
 * destruction or a completed level. Explode lets the base decide whether the tank bursts, then
 * updates the health variable and raises either the hit event or the sequence in EndLevelLost.
 */
#include "game/player/PlayerTankExplodeController.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/physics/Collider.h"
#include "engine/schedule/Scheduler.h"
#include "game/core/ChannelPairing.h"
#include "game/level/LevelParent.h"
#include "game/player/Missile.h"

namespace Brenvik {
namespace {

constexpr float kExplosionSoundDelay = 0.5f;
constexpr float kLevelEndDelay = 1.0f;

// Calls `action` after `seconds`, tied to the level (the tank itself is on its way out): a
// restart that clears the level cancels it. Without a level it is tied to nothing.
void AfterTheTank(float seconds, std::function<void()> action) {
  engine::Transform* level = LevelParent::Get();
  if (level != nullptr) {
    engine::Scheduler::CallDelayed(seconds, std::move(action), level->Owner());
  } else {
    engine::Scheduler::CallDelayed(seconds, std::move(action));
  }
}

// A projectile explodes what it touches through its own contact rule.
bool IsProjectile(const engine::Collision& collision) {
  // The Missile may sit on the object that was hit or on the collider's own object, so both are
  // looked at.
  if (collision.transform->Owner().GetComponent<Missile>() != nullptr) return true;
  return collision.collider != nullptr && collision.collider->Owner().GetComponent<Missile>() != nullptr;
}

}  // namespace

void PlayerTankExplodeController::Describe(engine::TypeBuilder<PlayerTankExplodeController>& type) {
  type.RequiredField("_onTankHit", &PlayerTankExplodeController::_onTankHit)
      .RequiredField("_onTankDestroyed", &PlayerTankExplodeController::_onTankDestroyed)
      .RequiredField("_onLevelEnd", &PlayerTankExplodeController::_onLevelEnd)
      .RequiredField("_onLevelComplete", &PlayerTankExplodeController::_onLevelComplete)
      .RequiredField("_playerHealth", &PlayerTankExplodeController::_playerHealth)
      .RequiredField("_playerCurrentHealth", &PlayerTankExplodeController::_playerCurrentHealth)
      .Field("_audioData", &PlayerTankExplodeController::_audioData);
}

void PlayerTankExplodeController::Awake() {
  // Must come before the base's Awake, which checks and rounds the hit count.
  if (_playerHealth != nullptr) _noHits = static_cast<float>(_playerHealth->Value());
  // The base reports a health that is not a whole number of at least 1 and rounds it up.
  ExplosiveObject::Awake();
  // Written after the base's Awake so that the shown health matches the corrected count.
  if (_playerCurrentHealth != nullptr) _playerCurrentHealth->SetValue(static_cast<int>(_noHits));
}

void PlayerTankExplodeController::OnEnable() {
  Systems::Core::Events::Pair(true, _onLevelComplete, this, &PlayerTankExplodeController::OnLevelComplete);
}

void PlayerTankExplodeController::OnDisable() {
  Systems::Core::Events::Pair(false, _onLevelComplete, this, &PlayerTankExplodeController::OnLevelComplete);
}

void PlayerTankExplodeController::OnLevelComplete() { levelComplete_ = true; }

void PlayerTankExplodeController::OnContact(const engine::Collision& collision) {
  if (!collision.transform->CompareTag("EnemyMissile") || !TakesHits()) return;
  RaiseCameraShake(_onCameraShake, _cameraShakeConfig);
  // The projectile calls the explosion itself; going on here would charge the tank twice for one
  // hit.
  if (IsProjectile(collision)) return;
  // A contact without points falls back to the tank's own position.
  Explode(collision.contacts.empty() ? GetTransform().Position() : collision.contacts.front().point);
}

void PlayerTankExplodeController::ExplodeImmediate(float power) {
  if (TakesHits()) ExplosiveObject::ExplodeImmediate(power);
}

void PlayerTankExplodeController::Explode(const engine::Vec3& hit) {
  if (!TakesHits()) return;
  ExplosiveObject::Explode(hit);
  if (_playerCurrentHealth != nullptr) {
    // With health 3 a hit leaves 2; the hit that bursts the tank writes 0 whatever the value was.
    _playerCurrentHealth->SetValue(_exploded ? 0 : std::max(0, _playerCurrentHealth->Value() - 1));
  }
  if (!_exploded) {
    RaiseCameraShake(_onCameraShake, _cameraShakeConfig);
    if (_onTankHit != nullptr) _onTankHit->Invoke();
    return;
  }
  EndLevelLost();
}

void PlayerTankExplodeController::EndLevelLost() {
  if (_audioData != nullptr) {
    // The delayed call holds the sound itself and not this component, which may be gone when the
    // delay ends. The level end event below is held the same way.
    Systems::Audio::AudioData* sound = _audioData;
    AfterTheTank(kExplosionSoundDelay, [sound] { sound->Play(); });
  }
  if (_onLevelEnd != nullptr) {
    Systems::Core::Events::BoolEvent* levelEnd = _onLevelEnd;
    AfterTheTank(kLevelEndDelay, [levelEnd] { levelEnd->Invoke(false); });
  }
  // Raised at once, so listeners hear of the destruction before the sound at 0.5 seconds and the
  // lost level at 1 second.
  if (_onTankDestroyed != nullptr) _onTankDestroyed->Invoke();
}

IRONCOURSE_TYPE(PlayerTankExplodeController, ExplosiveObject);

}  // namespace Brenvik
