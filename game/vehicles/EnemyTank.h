#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/IStartableTransform.h"
#include "game/player/RecoilHandler.h"
#include "game/services/audio/AudioData.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// An enemy tank: once woken it keeps its turret on a point two units ahead of the target (with a
// random error now and then) and fires a shell every `_shootingRate` seconds until it is
// destroyed. Its health bar shows the hits left, it burns from half health down, and its crew
// dies with it.
class EnemyTank final : public ExplosiveObject, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<EnemyTank>& type);

  void Awake() override;
  void OnDestroy() override;

  void Activate(engine::Transform& target) override;
  void Explode(const engine::Vec3& hit) override;

  // Where the turret turns to now.
  const engine::Vec3& AimPoint() const { return aimPoint_; }

 private:
  void Aim(const engine::Ref<engine::Transform>& target);
  void Fire();
  void KillCrew();

  engine::Ref<SoldierDie> _soldier;
  engine::Ref<UI::EnemyHealthBar> enemyHealthBar;
  engine::Ref<engine::Transform> _turret;
  engine::Ref<RecoilHandler> _recoilHandler;
  const engine::Template* _bullet = nullptr;
  engine::Ref<engine::ParticleSystem> _canonParticleSystem;
  engine::Ref<engine::ParticleSystem> _fireParticles;
  Systems::Audio::AudioData* _metalHit = nullptr;
  // The cannon's report at every shell (optional).
  Systems::Audio::AudioData* _shootSFX = nullptr;
  float _shootingRate = 0.0f;
  float _missChance = 0.0f;

  engine::RoutineHandle _fire;
  engine::Tween _lookAt;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  int _cachedNOBullets = 0;
  engine::Vec3 aimPoint_{0.0f};
};

}  // namespace Brenvik
