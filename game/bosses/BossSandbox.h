#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/bosses/BossEnemy.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The helicopter and boss sandbox's stand-in for the finish platform and the player: it hands the
// boss its waypoints, wakes it with `_target` after `_delay` seconds and raises
// BossPlatformCleared at once, so the boss drives in; then every `_shotInterval` seconds it puts
// one bullet into the first open part, and once the commander has risen, into him.
class BossSandbox final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BossSandbox>& type);

  void Start() override;

 private:
  void WakeUp();
  void Shoot();

  engine::Ref<BossEnemy> _boss;
  std::vector<engine::Ref<engine::Transform>> _waypoints;
  engine::Ref<engine::Transform> _target;
  Systems::Core::Events::SimpleEvent* _onBossPlatformCleared = nullptr;
  engine::Ref<SoldierDie> _commander;
  float _delay = 0.0f;
  float _shotInterval = 0.0f;
};

}  // namespace Brenvik
