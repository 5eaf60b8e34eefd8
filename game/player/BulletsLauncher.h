#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Positive.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// The machine gun: while firing it makes a bullet every `_shootingRate` seconds from the magazine
// (`NumberOfBullets` of `MaxBullets`), spins the barrel and plays the muzzle flash; an empty
// magazine (or a cleared platform) reloads for `ReloadTime` seconds, and if the player still wants
// to fire the gun carries on the moment it is full. Each tank's gun has its own magazine size,
// which it writes into `MaxBullets` when it is made. Every bullet raises `_onBulletFired` (when
// set): the run report counts the shots of each level.
class BulletsLauncher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BulletsLauncher>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartFire();
  void StopFire();
  void SetShooting(bool value) { _shooting = value; }
  bool Shooting() const { return _shooting; }
  bool Firing() const { return _fire.IsRunning(); }
  bool BarrelSpinning() const { return _rotate.IsActive(); }

 private:
  engine::Routine Fire();
  void Reload();
  int Bullets() const { return _numberOfBullets->Value(); }

  const engine::Template* _bullet = nullptr;
  engine::Ref<engine::Transform> _bulletOrigin;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::Transform> _gun;
  Systems::Core::ReactiveVariables::IntVariable* _numberOfBullets = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _maxBullets = nullptr;
  Systems::Core::ReactiveVariables::FloatVariable* _reloadTime = nullptr;
  Systems::Audio::AudioData* _bulletSFX = nullptr;
  Systems::Audio::AudioData* _reloadSFX = nullptr;
  engine::Positive<int> _magazineSize;
  float _shootingRate = 0.0f;
  float _rotationDuration = 0.0f;
  Systems::Core::Events::SimpleEvent* _onPlatformClear = nullptr;
  Systems::Core::Events::SimpleEvent* _onBulletFired = nullptr;

  engine::RoutineHandle _fire;
  engine::Tween _rotate;
  engine::Tween _rotationValueTween;
  float _rotationValue = 360.0f;
  bool _shooting = false;
};

}  // namespace Brenvik
