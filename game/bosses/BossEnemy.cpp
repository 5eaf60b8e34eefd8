/*
 * Runs the boss fight as a chain of callbacks, each step starting the next. Activate stores the
 * target and subscribes to the vehicle and its parts, so it must come before the platform-cleared
 * event that starts the drive. Arrival and part losses both lead to ShowCommander, and the
 * commander's onDestroy leads to Defeat. The flags `activated_`, `commanderShown_` and `defeated_`
 * keep repeated signals from running a step twice.
 */
#include "game/bosses/BossEnemy.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Soldier.h"

namespace Brenvik {
namespace {

constexpr float kDefeatSlowMotion = 0.2f;
constexpr float kLevelCompleteDelay = 1.0f;

}  // namespace

void BossEnemy::Describe(engine::TypeBuilder<BossEnemy>& type) {
  // The two events and the time scaling system are required because the methods below use them
  // without a null check.
  type.RequiredField("_onPlatformClearBoss", &BossEnemy::_onPlatformClearBoss)
      .RequiredField("_onLevelComplete", &BossEnemy::_onLevelComplete)
      .RequiredField("_enemyMove", &BossEnemy::_enemyMove)
      .Field("_enemyParts", &BossEnemy::_enemyParts)
      .RequiredField("_soldier", &BossEnemy::_soldier)
      .Field("_door", &BossEnemy::_door)
      .RequiredField("_timeScalingSystem", &BossEnemy::_timeScalingSystem)
      .Field("_finalRotation", &BossEnemy::_finalRotation)
      .Field("_openDuration", &BossEnemy::_openDuration)
      .Field("_soldierHeight", &BossEnemy::_soldierHeight)
      .Field("_soldierAnimationDuration", &BossEnemy::_soldierAnimationDuration)
      .Field("_slowMotionDuration", &BossEnemy::_slowMotionDuration)
      .Field("_bossEnter", &BossEnemy::_bossEnter);
}

void BossEnemy::Awake() {
  _noParts = static_cast<int>(_enemyParts.size());
  // The commander waits hidden (inactive) until shown; his death is heard from the start.
  if (_soldier) commander_ = engine::Ref<SoldierDie>(_soldier->GetComponent<SoldierDie>());
  if (commander_) commander_->onDestroy.AddListener(engine::Callback<>::Of(this, &BossEnemy::Defeat));
}

void BossEnemy::OnEnable() { _onPlatformClearBoss->Subscribe(this, &BossEnemy::OnBossPlatformCleared); }

void BossEnemy::OnDisable() { _onPlatformClearBoss->Unsubscribe(this, &BossEnemy::OnBossPlatformCleared); }

void BossEnemy::OnDestroy() {
  // The listeners are bound to this object, so they are taken back from the commander, the vehicle
  // and the parts before it goes.
  if (commander_) commander_->onDestroy.RemoveListener(engine::Callback<>::Of(this, &BossEnemy::Defeat));
  if (_enemyMove) _enemyMove->onComplete.Remove(this, &BossEnemy::CheckParts);
  for (const engine::Ref<BossEnemyPart>& part : _enemyParts) {
    if (part) part->onDestroy.RemoveListener(engine::Callback<>::Of(this, &BossEnemy::OnPartDestroyed));
  }
}

void BossEnemy::SetWaypoints(std::vector<engine::Ref<engine::Transform>> waypoints) {
  if (_enemyMove) _enemyMove->SetWaypoints(std::move(waypoints));
}

void BossEnemy::Activate(engine::Transform& target) {
  _target = engine::Ref<engine::Transform>(&target);
  // A repeated call changes only the target. Subscribing again could count one lost part twice,
  // and a boss with two parts would show its commander after the first.
  if (activated_) return;
  activated_ = true;
  if (_enemyMove) _enemyMove->onComplete.Add(this, &BossEnemy::CheckParts);
  for (const engine::Ref<BossEnemyPart>& part : _enemyParts) {
    if (part) part->onDestroy.AddListener(engine::Callback<>::Of(this, &BossEnemy::OnPartDestroyed));
  }
}

void BossEnemy::OnBossPlatformCleared() {
  // The boss's own music comes in with its drive; the defeat stops it.
  if (_bossEnter != nullptr) _bossEnter->Play();
  if (_enemyMove) _enemyMove->Move(_target.Get());
}

// Runs on arrival and covers a boss without parts, for which no part loss would ever bring the
// commander out.
void BossEnemy::CheckParts() {
  if (_noParts == 0) ShowCommander();
}

void BossEnemy::OnPartDestroyed() {
  if (_noParts == 0) return;
  // Three parts count 3, 2, 1, 0, and only the step to 0 shows the commander.
  if (--_noParts == 0) ShowCommander();
}

void BossEnemy::ShowCommander() {
  if (commanderShown_ || !_soldier) return;
  commanderShown_ = true;
  _soldier->SetActive(true);
  // The door is optional: without one the commander rises at once, otherwise only when its turn
  // has completed.
  if (!_door) {
    StartCommander();
    return;
  }
  engine::Tweens::LocalRotate(*_door, _finalRotation, _openDuration).SetLink(_door->Owner()).OnComplete([this] {
    StartCommander();
  });
}

void BossEnemy::StartCommander() {
  if (!_soldier) return;
  engine::Transform& commander = _soldier->GetTransform();
  // The height is added to where he stands, so it is a distance to rise and not a final position.
  engine::Tweens::Move(commander, engine::Directions::Up * _soldierHeight, _soldierAnimationDuration)
      .SetRelative()
      .OnComplete([this] {
        // Looked up again because this runs after the rise, when he may already be gone.
        if (!_soldier) return;
        if (auto* soldier = _soldier->GetComponent<Soldier>(); soldier != nullptr && _target) {
          soldier->StartShooting(_target.Get());
        }
        if (commander_) commander_->ActivateHealthBar();
      });
}

void BossEnemy::Defeat() {
  if (defeated_) return;
  defeated_ = true;
  if (_bossEnter != nullptr) _bossEnter->Stop();
  // A vehicle still driving in must not start the parts check after the defeat.
  if (_enemyMove) _enemyMove->onComplete.Remove(this, &BossEnemy::CheckParts);
  engine::Haptics::MediumImpact();
  _timeScalingSystem->SlowMotion(kDefeatSlowMotion, 0.0f);
  // Both delayed steps count from the defeat itself, so the level completes after its own delay
  // whatever `_slowMotionDuration` is.
  engine::Scheduler::CallDelayed(
      _slowMotionDuration, [this] { _timeScalingSystem->Reset(0.0f); }, *this);
  // The explosion is placed at this root's position, not at the vehicle's.
  if (_enemyMove) _enemyMove->Defeat(GetTransform().Position());
  engine::Scheduler::CallDelayed(
      kLevelCompleteDelay, [this] { _onLevelComplete->Invoke(); }, *this);
}

IRONCOURSE_TYPE(BossEnemy, engine::Component);

}  // namespace Brenvik
