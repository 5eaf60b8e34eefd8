#pragma once

#include <functional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyMissile.h"
#include "game/level/IStartableTransform.h"
#include "game/services/audio/AudioData.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// A destroyable part of a boss's vehicle. Woken on the vehicle's arrival, after `_delay` seconds
// it shows its bar and cycles: closed for `_inactiveTime` seconds, then open for `_activeTime`
// seconds, firing once as its cover (`_weakSpot`) has turned open. Only an open part can be hit:
// its collider is on only then. It burns from half health down and goes on its last hit.
//
// It fires mounted missiles in turn (a mounted missile shot down silences it for good) or, with
// `infiniteMissiles`, a new one from `_missile` each time; never at a tank that is gone.
class BossEnemyPart final : public ExplosiveObject, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<BossEnemyPart>& type);

  void Awake() override;
  void OnDestroy() override;

  void Activate(engine::Transform& target) override;
  void Explode(const engine::Vec3& hit) override;

  bool IsOpen() const { return _collider && _collider->Enabled(); }
  int Shots() const { return shots_; }

  std::vector<engine::Ref<EnemyMissile>> _missiles;
  const engine::Template* _missile = nullptr;
  engine::Ref<engine::Transform> _missileOrigin;
  bool infiniteMissiles = false;
  engine::Ref<UI::EnemyHealthBar> enemyHealthBar;

 private:
  void Close();
  void Open();
  void Turn(const engine::Vec3& angles, std::function<void()> done);
  void Fire();
  void ShowHealthBar();

  engine::Ref<engine::ParticleSystem> _fireParticles;
  std::vector<engine::Ref<engine::MeshRenderer>> _meshes;
  engine::Ref<engine::Transform> _weakSpot;
  engine::Vec3 _openRotation{0.0f};
  engine::Vec3 _closeRotation{0.0f};
  float _rotationTime = 0.0f;
  float _inactiveTime = 0.0f;
  float _activeTime = 0.0f;
  float _delay = 0.0f;
  Systems::Audio::AudioData* _metalHit = nullptr;
  Systems::Audio::AudioData* _shootAudio = nullptr;

  int _cachedNOBullets = 0;
  engine::Tween _rotateTween;
  engine::RoutineHandle _callDelayed;
  std::size_t _currentMissile = 0;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::Transform> target_;
  int shots_ = 0;
};

}  // namespace Brenvik
