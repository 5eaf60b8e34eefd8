#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/bosses/BossEnemyMove.h"
#include "game/bosses/BossEnemyPart.h"
#include "game/core/SimpleEvent.h"
#include "game/enemies/SoldierDie.h"
#include "game/feedback/TimeScalingSystem.h"
#include "game/level/IStartableTransform.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// A boss fight in order: woken by the finish platform when the tank arrives, the boss's vehicle
// drives in on BossPlatformCleared; its parts must be destroyed one by one; when the last one is
// gone (or at once, on arrival, when it has none) the door opens and the commander rises and
// starts shooting; his death is the defeat: a slow motion, the vehicle blows up and LevelComplete
// follows 1 s later. The commander is shown once and the defeat happens once.
//
// The root that carries this component must not be the vehicle: the defeat's delayed steps are
// tied to it, and the vehicle goes in the defeat.
class BossEnemy final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<BossEnemy>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetWaypoints(std::vector<engine::Ref<engine::Transform>> waypoints);
  void Activate(engine::Transform& target) override;
  const std::vector<engine::Ref<BossEnemyPart>>& GetEnemyParts() const { return _enemyParts; }

  int PartsLeft() const { return _noParts; }
  bool CommanderShown() const { return commanderShown_; }
  bool Defeated() const { return defeated_; }

 private:
  void OnBossPlatformCleared();
  void CheckParts();
  void OnPartDestroyed();
  void ShowCommander();
  void StartCommander();
  void Defeat();

  Systems::Core::Events::SimpleEvent* _onPlatformClearBoss = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  engine::Ref<BossEnemyMove> _enemyMove;
  std::vector<engine::Ref<BossEnemyPart>> _enemyParts;
  engine::Ref<engine::SceneObject> _soldier;
  engine::Ref<engine::Transform> _door;
  TimeScalingSystem* _timeScalingSystem = nullptr;
  engine::Vec3 _finalRotation{0.0f};
  float _openDuration = 0.0f;
  float _soldierHeight = 0.0f;
  float _soldierAnimationDuration = 0.0f;
  float _slowMotionDuration = 0.0f;
  Systems::Audio::AudioData* _bossEnter = nullptr;

  engine::Ref<engine::Transform> _target;
  int _noParts = 0;
  engine::Ref<SoldierDie> commander_;
  bool activated_ = false;
  bool commanderShown_ = false;
  bool defeated_ = false;
};

}  // namespace Brenvik
