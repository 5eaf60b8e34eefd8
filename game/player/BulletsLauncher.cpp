#include "game/player/BulletsLauncher.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerBullet.h"

namespace Brenvik {
namespace {

constexpr float kFullTurn = 360.0f;
// The barrel spins on this long after the fire stops.
constexpr float kRunDown = 0.3f;

}  // namespace

void BulletsLauncher::Describe(engine::TypeBuilder<BulletsLauncher>& type) {
  type.RequiredField("_bullet", &BulletsLauncher::_bullet)
      .RequiredField("_bulletOrigin", &BulletsLauncher::_bulletOrigin)
      .Field("_particleSystem", &BulletsLauncher::_particleSystem)
      .RequiredField("_gun", &BulletsLauncher::_gun)
      .RequiredField("_numberOfBullets", &BulletsLauncher::_numberOfBullets)
      .RequiredField("_maxBullets", &BulletsLauncher::_maxBullets)
      .RequiredField("_reloadTime", &BulletsLauncher::_reloadTime)
      .Field("_bulletSFX", &BulletsLauncher::_bulletSFX)
      .Field("_reloadSFX", &BulletsLauncher::_reloadSFX)
      .RequiredField("_magazineSize", &BulletsLauncher::_magazineSize)
      .Field("_shootingRate", &BulletsLauncher::_shootingRate)
      .Field("_rotationDuration", &BulletsLauncher::_rotationDuration)
      .RequiredField("_onPlatformClear", &BulletsLauncher::_onPlatformClear)
      .Field("_onBulletFired", &BulletsLauncher::_onBulletFired);
}

// Every level starts with a full magazine of this tank's gun.
void BulletsLauncher::Awake() {
  _rotationValue = kFullTurn;
  _maxBullets->SetValue(_magazineSize);
  _numberOfBullets->SetValue(_maxBullets->Value());
}

void BulletsLauncher::OnEnable() { _onPlatformClear->Subscribe(this, &BulletsLauncher::Reload); }

void BulletsLauncher::OnDisable() { _onPlatformClear->Unsubscribe(this, &BulletsLauncher::Reload); }

void BulletsLauncher::OnDestroy() {
  _fire.Kill();
  _rotationValueTween.Kill();
  _rotate.Kill();
}

void BulletsLauncher::StartFire() {
  StopFire();
  // Empty or reloading: the reload resumes the fire while the player still wants it.
  if (Bullets() <= 0) return;
  if (_particleSystem) _particleSystem->Play();
  _fire = engine::Scheduler::Start(Fire(), Owner());
  _rotationValueTween.Kill();
  _rotate.Kill();
  _rotationValue = kFullTurn;
  // A steady spin: one full turn every `_rotationDuration` seconds, turn after turn.
  _rotate = engine::Tweens::AddLocalRotation(*_gun, engine::Vec3(0.0f, 0.0f, kFullTurn), _rotationDuration)
                .SetEase(engine::Ease::Linear)
                .SetLoops(engine::Tween::kEndless, engine::LoopType::Incremental);
}

// The barrel runs down before it stops. The run-down ends the spin it started from and no other:
// a quick release and press has started a new spin by the time an older run-down finishes.
void BulletsLauncher::StopFire() {
  _fire.Kill();
  if (_particleSystem) _particleSystem->Stop();
  const engine::Tween spin = _rotate;
  _rotationValueTween =
      engine::Tweens::To(_rotationValue, 0.0f, kRunDown).SetLink(_gun->Owner()).OnKill([spin] { spin.Kill(); });
}

engine::Routine BulletsLauncher::Fire() {
  while (true) {
    engine::SceneObject& bullet = engine::Instantiate(*_bullet, _bulletOrigin->Position(), _bulletOrigin->Rotation());
    if (_bulletSFX != nullptr) _bulletSFX->Play();
    if (auto* flight = bullet.GetComponent<PlayerBullet>()) flight->Move();
    if (_onBulletFired != nullptr) _onBulletFired->Invoke();
    _numberOfBullets->SetValue(Bullets() - 1);
    if (Bullets() == 0) {
      Reload();
      co_return;
    }
    co_await engine::WaitForSeconds(_shootingRate);
  }
}

void BulletsLauncher::Reload() {
  StopFire();
  if (_reloadSFX != nullptr) _reloadSFX->Play();
  engine::Scheduler::CallDelayed(
      _reloadTime->Value(),
      [this] {
        _numberOfBullets->SetValue(_maxBullets->Value());
        if (_shooting) StartFire();
      },
      Owner());
}

IRONCOURSE_TYPE(BulletsLauncher, engine::Component);

}  // namespace Brenvik
