#pragma once

#include <string>
#include <vector>

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "game/core/SimpleEvent.h"
#include "game/feedback/TimeScalingSystem.h"
#include "game/level/IPlatformEnemy.h"
#include "game/level/PlatformStopTrigger.h"

namespace Brenvik {

// One stage of a level. When the tank enters the stop trigger the platform wakes its vehicles,
// then its soldiers (the `IPlatformEnemy` on each object of `_soldiers`), and counts the soldiers
// that still exist and are not dead; the kill that brings the count to 0 plays
// a short slow motion and starts the clear: `_onPlatformClearDelay` seconds later the clear channel
// is raised (PlatformCleared, which sends the tank on; LevelComplete on a level's last platform).
//
// The clear channel is never raised before the tank has stopped here (TankStopped heard while this
// is the current platform): a platform with nothing left to fight when the tank arrives would
// otherwise send the tank on before it reached its stop zone, and the tank would then stand there
// with nothing to clear. So the delay of an empty platform counts from the stop.
class Platform final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Platform>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // For binding in data; the level generator sets the last platform's delay with it.
  void SetDelay(float delay) { _onPlatformClearDelay = delay; }
  float Delay() const { return _onPlatformClearDelay; }

  // Why the stop trigger cannot serve, or empty: it must be set and sit on an object below the
  // platform's own (the clear switches the trigger's object off, which would end the clear itself).
  std::string StopTriggerProblem() const;

  bool IsCurrentPlatform() const { return _isCurrentPlatform; }
  int EnemiesCount() const { return _enemiesCount; }
  // The clear channel has been raised.
  bool Cleared() const { return cleared_; }

  // The clear channel: PlatformCleared as authored, replaced at run time on a level's last
  // platform and on a boss finish.
  Systems::Core::Events::SimpleEvent* onPlatformCleared = nullptr;
  // From this platform's origin to the next one's, along +Z.
  float distance = 0.0f;
  // Active explosive objects on the platform when the tank arrived and when it was cleared.
  int startExplosiveObjects = 0;
  int endExplosiveObjects = 0;
  // Told when the clear channel is raised, just before it (the run's record counts the clears).
  engine::Multicast<> onCleared;

 private:
  // The enemy of a `_soldiers` entry, or null once its object or its component is gone.
  static IPlatformEnemy* EnemyOf(const engine::Ref<engine::Transform>& soldier);
  void OnPlayerArrived(engine::Transform& tank);
  int CountLivingSoldiers() const;
  void StartAttack(engine::Transform& tank);
  void Check(engine::Transform* soldier);
  void PlayLastKillSlowMotion();
  void OnTankStopped();
  void StartClear();
  engine::Routine RaiseClearAfterDelay();
  int CountActiveExplosiveObjects() const;

  std::vector<engine::Ref<engine::Transform>> _soldiers;
  std::vector<engine::Ref<engine::Transform>> _vehicles;
  engine::Ref<PlatformStopTrigger> _trigger;
  TimeScalingSystem* _timeScalingSystem = nullptr;
  float _slowMotionDuration = 0.0f;
  float _onPlatformClearDelay = 0.0f;
  Systems::Core::Events::SimpleEvent* _onTankStopped = nullptr;

  int _enemiesCount = 0;
  bool _isCurrentPlatform = false;
  bool tankStoppedHere_ = false;
  bool cleared_ = false;
};

}  // namespace Brenvik
