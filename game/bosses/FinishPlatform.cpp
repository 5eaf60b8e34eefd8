/*
 * Prepares the last platform for a boss and announces him once the platform is cleared. Setup
 * stores the boss, redirects the platform's cleared event to the boss channel and links the stop
 * trigger to the boss's activation. The stored boss also marks the platform as set up: without it
 * both handlers do nothing.
 */
#include "game/bosses/FinishPlatform.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelParent.h"
#include "game/level/Platform.h"

namespace Brenvik {
namespace {

constexpr float kPunch = 0.5f;
constexpr float kPunchDuration = 0.6f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;

}  // namespace

void FinishPlatform::Describe(engine::TypeBuilder<FinishPlatform>& type) {
  type.RequiredField("_spawnPoint", &FinishPlatform::_spawnPoint)
      .RequiredField("_stopTrigger", &FinishPlatform::_stopTrigger)
      .Field("_enemyWaypoints", &FinishPlatform::_enemyWaypoints)
      .Field("_levelCompleteTrigger", &FinishPlatform::_levelCompleteTrigger)
      .Field("_bossCanvas", &FinishPlatform::_bossCanvas)
      .RequiredField("_onPlatformClearBossLevel", &FinishPlatform::_onPlatformClearBossLevel)
      .Field("_bossEnter", &FinishPlatform::_bossEnter)
      .Field("_backgroundMusic", &FinishPlatform::_backgroundMusic);
}

void FinishPlatform::OnEnable() { _onPlatformClearBossLevel->Subscribe(this, &FinishPlatform::OnPlatformClear); }

void FinishPlatform::OnDisable() { _onPlatformClearBossLevel->Unsubscribe(this, &FinishPlatform::OnPlatformClear); }

const std::vector<engine::Ref<engine::Transform>>& FinishPlatform::Setup(BossEnemy& boss) {
  _boss = engine::Ref<BossEnemy>(&boss);
  SetupBossLevel();
  if (_stopTrigger) _stopTrigger->onTrigger.Add(this, &FinishPlatform::Activate);
  // A reference to the platform's own list, so it is valid only as long as the platform.
  return _enemyWaypoints;
}

void FinishPlatform::SetupBossLevel() {
  // Switched off so that reaching it cannot complete the level while the boss fight decides that.
  if (_levelCompleteTrigger) _levelCompleteTrigger->SetActive(false);
  if (auto* platform = GetComponent<Platform>()) platform->onPlatformCleared = _onPlatformClearBossLevel;
}

void FinishPlatform::Activate(engine::Transform& target) {
  if (_boss) _boss->Activate(target);
}

void FinishPlatform::OnPlatformClear() {
  if (!_boss) return;
  if (_bossCanvas != nullptr) {
    engine::SceneObject& canvas = engine::Instantiate(*_bossCanvas, LevelParent::Get());
    if (canvas.ChildCount() > 0) {
      // The punch scales the canvas's first child, not the canvas root, and its completion removes
      // the whole canvas.
      engine::Tweens::PunchScale(canvas.Child(0).GetTransform(), engine::Vec3(kPunch), kPunchDuration, kPunchVibrato,
                                 kPunchElasticity)
          .SetLink(canvas)
          .OnComplete([instance = engine::Ref<engine::SceneObject>(&canvas)] {
            // The Ref is checked because the canvas may have gone before the tween completed.
            if (instance) engine::Destroy(instance.Get());
          });
    } else {
      // With no child there is no tween to remove the canvas later, so it goes at once.
      engine::Destroy(&canvas);
    }
  }
  // The level music stops before the entrance sound starts, so the two do not overlap.
  if (_backgroundMusic != nullptr) _backgroundMusic->Stop();
  if (_bossEnter != nullptr) _bossEnter->Play();
}

IRONCOURSE_TYPE(FinishPlatform, engine::Component);

}  // namespace Brenvik
