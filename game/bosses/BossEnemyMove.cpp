/*
 * Drives the boss's vehicle along its waypoints with a tween and starts the fight where the drive
 * ends. Move needs the waypoints set beforehand; the tween's completion calls Arrive, which tells
 * the listeners, then wakes the carried components and the guards. The overrides of the explosive
 * base class all wait for `defeated_`, which only Defeat sets.
 */
#include "game/bosses/BossEnemyMove.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneCodecs.h"
#include "game/vehicles/VehiclePath.h"

namespace Brenvik {

void BossEnemyMove::Describe(engine::TypeBuilder<BossEnemyMove>& type) {
  type.Field("_soldiers", &BossEnemyMove::_soldiers)
      .Field("_vehicle", &BossEnemyMove::_vehicle)
      .Field("_tiresMaterial", &BossEnemyMove::_tiresMaterial)
      .Field("_duration", &BossEnemyMove::_duration)
      .Field("_ease", &BossEnemyMove::_ease)
      .Field("_lookAtDuration", &BossEnemyMove::_lookAtDuration)
      .Field("_tiresRotationSpeed", &BossEnemyMove::_tiresRotationSpeed);
}

// The tween's callbacks use this object, so the tween must not outlive it.
void BossEnemyMove::OnDestroy() { _moveTween.Kill(); }

void BossEnemyMove::Move(engine::Transform* target) {
  // Without waypoints or a vehicle no drive starts, and `onComplete` is not raised.
  if (_waypoints.empty() || !_vehicle) return;
  // Kept as a Ref so that Arrive can tell whether the target went away during the drive.
  const engine::Ref<engine::Transform> aim(target);
  _moveTween = VehiclePath::Drive(GetTransform(), _waypoints, _duration, _ease, _lookAtDuration, *_vehicle)
                   .OnUpdate([this] {
                     if (_tiresMaterial == nullptr) return;
                     engine::Vec2 offset = _tiresMaterial->MainTextureOffset();
                     // Scrolls by speed times frame time: at speed 2, a frame of 0.02 s adds 0.04.
                     offset.y += engine::Time::DeltaTime() * _tiresRotationSpeed;
                     _tiresMaterial->SetMainTextureOffset(offset);
                   })
                   .OnComplete([this, aim] { Arrive(aim); });
}

void BossEnemyMove::Arrive(const engine::Ref<engine::Transform>& target) {
  arrived_ = true;
  // Raised before the target is checked, so the boss hears of the arrival even when there is
  // nobody left to shoot at.
  onComplete.Invoke();
  if (!target || !_vehicle) return;
  // Collected first: what wakes may add or remove components of the hierarchy.
  const std::vector<IStartableTransform*> startables = _vehicle->GetComponentsInChildren<IStartableTransform>();
  for (IStartableTransform* startable : startables) startable->Activate(*target);
  for (const engine::Ref<Soldier>& guard : _soldiers) {
    if (!guard) continue;
    guard->SetIsClimbing(false);
    guard->StartShooting(target.Get());
    if (auto* death = guard->GetComponent<SoldierDie>()) death->ActivateHealthBar();
  }
}

void BossEnemyMove::Defeat(const engine::Vec3& position) {
  // Set first, because Explode returns at once while it is false.
  defeated_ = true;
  Explode(position);
}

void BossEnemyMove::Explode(const engine::Vec3& hit) {
  if (!defeated_ || _exploded) return;
  RaiseCameraShake(_onCameraShake, _cameraShakeConfig);
  ExplosiveObject::Explode(hit);
}

void BossEnemyMove::ExplodeImmediate(float power) {
  if (defeated_) ExplosiveObject::ExplodeImmediate(power);
}

void BossEnemyMove::OnContact(const engine::Collision& collision) {
  if (defeated_) ExplosiveObject::OnContact(collision);
}

IRONCOURSE_TYPE(BossEnemyMove, ExplosiveObject);

}  // namespace Brenvik
