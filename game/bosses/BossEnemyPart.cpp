/*
 * Runs a boss part as a loop of delayed calls: Close schedules Open and Open schedules Close,
 * until the part is gone. Activate starts the loop, and `_callDelayed` holds the one pending step,
 * which each new step kills before scheduling its own. Opening leads to Fire, directly or through
 * the cover's turn. Hits come in through Explode, which shows their effects and leaves the rest to
 * the base class.
 */
#include "game/bosses/BossEnemyPart.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/feedback/PropertyBlockChanger.h"
#include "game/level/LevelParent.h"
#include "game/vehicles/CameraShakeConfig.h"

namespace Brenvik {

void BossEnemyPart::Describe(engine::TypeBuilder<BossEnemyPart>& type) {
  type.Field("enemyHealthBar", &BossEnemyPart::enemyHealthBar)
      .Field("_fireParticles", &BossEnemyPart::_fireParticles)
      .Field("_meshes", &BossEnemyPart::_meshes)
      .Field("infiniteMissiles", &BossEnemyPart::infiniteMissiles)
      .Field("_missiles", &BossEnemyPart::_missiles)
      .Field("_missile", &BossEnemyPart::_missile)
      .Field("_missileOrigin", &BossEnemyPart::_missileOrigin)
      .Field("_weakSpot", &BossEnemyPart::_weakSpot)
      .Field("_openRotation", &BossEnemyPart::_openRotation)
      .Field("_closeRotation", &BossEnemyPart::_closeRotation)
      .Field("_rotationTime", &BossEnemyPart::_rotationTime)
      .Field("_inactiveTime", &BossEnemyPart::_inactiveTime)
      .Field("_activeTime", &BossEnemyPart::_activeTime)
      .Field("_delay", &BossEnemyPart::_delay)
      .Field("_metalHit", &BossEnemyPart::_metalHit)
      .Field("_shootAudio", &BossEnemyPart::_shootAudio);
}

void BossEnemyPart::Awake() {
  ExplosiveObject::Awake();
  // The starting hit count, kept as the full value for the health bar and the half-health test.
  _cachedNOBullets = static_cast<int>(_noHits);
  _collider = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
  if (_collider) _collider->SetEnabled(false);
}

void BossEnemyPart::OnDestroy() { _rotateTween.Kill(); }

void BossEnemyPart::Activate(engine::Transform& target) {
  target_ = engine::Ref<engine::Transform>(&target);
  // Calling again restarts the wait instead of running two loops side by side.
  _callDelayed.Kill();
  _callDelayed = engine::Scheduler::CallDelayed(
      _delay,
      [this] {
        ShowHealthBar();
        Close();
      },
      *this);
}

void BossEnemyPart::ShowHealthBar() {
  if (!enemyHealthBar) return;
  // The bar's parent is the object switched on, so a bar without a parent is left as it is.
  if (engine::Transform* holder = enemyHealthBar->GetTransform().Parent()) holder->Owner().SetActive(true);
}

void BossEnemyPart::Close() {
  _callDelayed.Kill();
  // Switched off before the cover starts turning, so the part cannot be hit while it closes.
  if (_collider) _collider->SetEnabled(false);
  if (_weakSpot) Turn(_closeRotation, nullptr);
  _callDelayed = engine::Scheduler::CallDelayed(
      _inactiveTime, [this] { Open(); }, *this);
}

void BossEnemyPart::Open() {
  _callDelayed.Kill();
  if (_collider) _collider->SetEnabled(true);
  // The open time runs from here, not from the end of the turn: with `_activeTime` 3 and
  // `_rotationTime` 0.5, about 2.5 s remain after the shot.
  _callDelayed = engine::Scheduler::CallDelayed(
      _activeTime, [this] { Close(); }, *this);
  if (!_weakSpot) {
    Fire();
  } else {
    Turn(_openRotation, [this] { Fire(); });
  }
}

void BossEnemyPart::Turn(const engine::Vec3& angles, std::function<void()> done) {
  // Only one tween may turn the cover, so the previous turn ends before the next begins.
  _rotateTween.Kill();
  _rotateTween = engine::Tweens::LocalRotate(*_weakSpot, angles, _rotationTime).SetLink(_weakSpot->Owner());
  if (done) _rotateTween.OnComplete(std::move(done));
}

void BossEnemyPart::Fire() {
  // No shots at a tank that is gone.
  if (!target_) return;
  // Read once at launch: the missile is sent to where the tank is now.
  const engine::Vec3 aim = target_->Position();
  if (infiniteMissiles) {
    if (_missile == nullptr || !_missileOrigin) return;
    engine::SceneObject& made = engine::Instantiate(*_missile, _missileOrigin->Position(), _missileOrigin->Rotation());
    if (auto* missile = made.GetComponent<EnemyMissile>()) missile->Move(aim);
    ++shots_;
    return;
  }
  // After the last mounted missile the index equals the list's size, so the part goes on opening
  // and closing without firing.
  if (_currentMissile >= _missiles.size() || !_missiles[_currentMissile]) return;
  EnemyMissile& missile = *_missiles[_currentMissile];
  ++_currentMissile;
  if (_shootAudio != nullptr) _shootAudio->Play();
  if (auto* collider = missile.GetComponent<engine::Collider>()) collider->SetEnabled(true);
  // It leaves the part: a part destroyed during the flight does not take it along.
  missile.GetTransform().SetParent(LevelParent::Get(), true);
  missile.Move(aim);
  ++shots_;
}

void BossEnemyPart::Explode(const engine::Vec3& /*hit*/) {
  // The half is a whole-number division: a part with 5 hits starts burning at 2 left. IsPlaying
  // keeps later hits from restarting the fire.
  if (_noHits <= static_cast<float>(_cachedNOBullets / 2) && _fireParticles && !_fireParticles->IsPlaying()) {
    _fireParticles->Play();
  }
  if (_metalHit != nullptr) _metalHit->Play();
  // Drawn as a fraction, 5 of 10 being 0.5; the check on the full count prevents a division by
  // zero.
  if (enemyHealthBar && _cachedNOBullets > 0) enemyHealthBar->UpdateUI(_noHits / static_cast<float>(_cachedNOBullets));
  for (const engine::Ref<engine::MeshRenderer>& mesh : _meshes) {
    if (mesh) engine::Scheduler::Start(PropertyBlockChanger::DoHitAnimation(*mesh), Owner());
  }
  // Tested before the base class handles the hit, while the count still stands at one.
  if (_noHits == 1.0f) RaiseCameraShake(_onCameraShake, _cameraShakeConfig);
  ExplosiveObject::Explode(GetTransform().Position());
}

IRONCOURSE_TYPE(BossEnemyPart, ExplosiveObject);

}  // namespace Brenvik
