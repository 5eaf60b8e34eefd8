/*
 * Plays a boss fight unattended on timers. Start hands over the waypoints and schedules WakeUp,
 * which starts the drive and then a repeating Shoot.
 */
#include "game/bosses/BossSandbox.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"

namespace Brenvik {

void BossSandbox::Describe(engine::TypeBuilder<BossSandbox>& type) {
  type.RequiredField("_boss", &BossSandbox::_boss)
      .Field("_waypoints", &BossSandbox::_waypoints)
      .RequiredField("_target", &BossSandbox::_target)
      .RequiredField("_onBossPlatformCleared", &BossSandbox::_onBossPlatformCleared)
      .Field("_commander", &BossSandbox::_commander)
      .Field("_delay", &BossSandbox::_delay)
      .Field("_shotInterval", &BossSandbox::_shotInterval);
}

void BossSandbox::Start() {
  _boss->SetWaypoints(_waypoints);
  engine::Scheduler::CallDelayed(
      _delay, [this] { WakeUp(); }, *this);
}

void BossSandbox::WakeUp() {
  if (!_boss || !_target) return;
  // Must precede the event: the boss drives towards the target stored here, and listens for its
  // arrival and its parts from here on.
  _boss->Activate(*_target);
  _onBossPlatformCleared->Invoke();
  // An interval of zero or less leaves the boss unshot.
  if (_shotInterval > 0.0f)
    engine::Scheduler::CallRepeating(
        _shotInterval, [this] { Shoot(); }, *this);
}

void BossSandbox::Shoot() {
  if (!_boss) return;
  for (const engine::Ref<BossEnemyPart>& part : _boss->GetEnemyParts()) {
    if (part && part->IsOpen()) {
      part->Explode(part->GetTransform().Position());
      // One hit per call, so later open parts wait until the earlier ones close or are destroyed.
      return;
    }
  }
  // Reached only when no part is open.
  if (_commander && _commander->IsActive() && _target) _commander->TakeDamage(*_target);
}

IRONCOURSE_TYPE(BossSandbox, engine::Component);

}  // namespace Brenvik
