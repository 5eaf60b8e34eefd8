/*
 * Activate stores the target and starts a repeating call to FireNext, which moves a cursor along
 * the missile list, detaches the next one present and launches it. The cursor is not reset, so a
 * second wake restarts the timing but goes on with the missiles left.
 */
#include "game/helicopters/HelicopterShooting.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "game/level/LevelParent.h"

namespace Brenvik {
namespace {

constexpr float kFallDistance = 20.0f;

}  // namespace

void HelicopterShooting::Describe(engine::TypeBuilder<HelicopterShooting>& type) {
  type.Field("_missiles", &HelicopterShooting::_missiles)
      .Field("_shootingRate", &HelicopterShooting::_shootingRate)
      .Field("_shootSFX", &HelicopterShooting::_shootSFX)
      .Method("PlayShootSFX", &HelicopterShooting::PlayShootSFX);
}

void HelicopterShooting::Activate(engine::Transform& target) {
  target_ = engine::Ref<engine::Transform>(&target);
  _fire.Kill();
  _fire = engine::Scheduler::CallRepeating(
      _shootingRate, [this] { FireNext(); }, *this);
}

void HelicopterShooting::FireNext() {
  while (_currentMissile < _missiles.size() && !_missiles[_currentMissile]) ++_currentMissile;
  // With the second of three missiles gone, the second call steps from 1 to 2 and fires the third.
  // The call after that finds the cursor at 3 and ends the repetition.
  if (_currentMissile >= _missiles.size()) {
    _fire.Kill();
    return;
  }
  EnemyMissile& missile = *_missiles[_currentMissile];
  ++_currentMissile;
  PlayShootSFX();
  engine::Transform& transform = missile.GetTransform();
  // Once fired it no longer belongs to the helicopter: it flies on if the helicopter goes.
  transform.SetParent(LevelParent::Get(), true);
  // The target's position is read at the moment of the shot, so each missile gets its own aim.
  missile.Move(target_ ? target_->Position() : transform.Position() - kFallDistance * transform.Up());
  ++fired_;
}

void HelicopterShooting::PlayShootSFX() {
  if (_shootSFX != nullptr) _shootSFX->Play();
}

IRONCOURSE_TYPE(HelicopterShooting, engine::Component);

}  // namespace Brenvik
