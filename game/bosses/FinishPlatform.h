#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/bosses/BossEnemy.h"
#include "game/core/SimpleEvent.h"
#include "game/level/PlatformStopTrigger.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// The last platform of a boss level. The level generator places the boss at `SpawnPoint()` and
// hands it over (`Setup`): the platform's own level-complete trigger goes off, its clear becomes
// BossPlatformCleared, and the tank's arrival at its stop wakes the boss. On BossPlatformCleared
// it shows the boss announcement and changes the level music for the boss's entrance.
// A finish platform that was not set up for a boss ignores the channel.
class FinishPlatform final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FinishPlatform>& type);

  void OnEnable() override;
  void OnDisable() override;

  engine::Transform* SpawnPoint() const { return _spawnPoint.Get(); }
  const std::vector<engine::Ref<engine::Transform>>& Setup(BossEnemy& boss);

 private:
  void SetupBossLevel();
  void Activate(engine::Transform& target);
  void OnPlatformClear();

  engine::Ref<engine::Transform> _spawnPoint;
  engine::Ref<PlatformStopTrigger> _stopTrigger;
  std::vector<engine::Ref<engine::Transform>> _enemyWaypoints;
  engine::Ref<engine::SceneObject> _levelCompleteTrigger;
  const engine::Template* _bossCanvas = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformClearBossLevel = nullptr;
  Systems::Audio::AudioData* _bossEnter = nullptr;
  Systems::Audio::AudioData* _backgroundMusic = nullptr;

  engine::Ref<BossEnemy> _boss;
};

}  // namespace Brenvik
