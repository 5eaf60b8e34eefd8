#include "game/level/Platform.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/core/Log.h"
#include "game/level/IStartableTransform.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {
namespace {

using Systems::Utility::Log;

// The time scale of the slow motion that marks a platform's last kill.
constexpr float kLastKillTimeScale = 0.2f;

}  // namespace

void Platform::Describe(engine::TypeBuilder<Platform>& type) {
  type.Field("_vehicles", &Platform::_vehicles)
      .RequiredField("_trigger", &Platform::_trigger)
      .RequiredField("_timeScalingSystem", &Platform::_timeScalingSystem)
      .Field("_slowMotionDuration", &Platform::_slowMotionDuration)
      .Field("_onPlatformClearDelay", &Platform::_onPlatformClearDelay)
      .RequiredField("_onTankStopped", &Platform::_onTankStopped)
      .RequiredField("onPlatformCleared", &Platform::onPlatformCleared)
      .Field("distance", &Platform::distance);
  type.Method("SetDelay", &Platform::SetDelay);
}

std::string Platform::StopTriggerProblem() const {
  if (!_trigger) return "it has no stop trigger";
  const engine::SceneObject& triggerObject = _trigger->Owner();
  if (&triggerObject == &Owner()) return "its stop trigger is on the platform's own object; it must be on a child";
  if (!triggerObject.GetTransform().IsChildOf(GetTransform()))
    return "its stop trigger must be on a child of the platform";
  return {};
}

void Platform::Awake() {
  _enemiesCount = 0;
  if (const std::string problem = StopTriggerProblem(); !problem.empty()) {
    Log::Error("Platform \"" + Owner().HierarchyPath() + "\": " + problem);
  }
  if (_trigger) {
    _trigger->onTrigger.Clear();
    _trigger->onTrigger.Add(this, &Platform::OnPlayerArrived);
  }
}

void Platform::OnEnable() {
  if (_onTankStopped != nullptr) _onTankStopped->Subscribe(this, &Platform::OnTankStopped);
}

void Platform::OnDisable() {
  if (_onTankStopped != nullptr) _onTankStopped->Unsubscribe(this, &Platform::OnTankStopped);
}

void Platform::OnPlayerArrived(engine::Transform& tank) {
  _isCurrentPlatform = true;
  _enemiesCount = 0;
  if (_enemiesCount == 0) StartClear();
  StartAttack(tank);
  startExplosiveObjects = CountActiveExplosiveObjects();
}

void Platform::StartAttack(engine::Transform& tank) {
  for (const engine::Ref<engine::Transform>& vehicle : _vehicles) {
    if (!vehicle) continue;
    for (IStartableTransform* startable : vehicle->Owner().GetComponents<IStartableTransform>())
      startable->Activate(tank);
  }
}

void Platform::OnTankStopped() {
  if (_isCurrentPlatform) tankStoppedHere_ = true;
}

void Platform::StartClear() {
  engine::Scheduler::Start(RaiseClearAfterDelay(), Owner());
  if (StopTriggerProblem().empty()) _trigger->Owner().SetActive(false);
}

engine::Routine Platform::RaiseClearAfterDelay() {
  co_await engine::WaitUntil([this] { return tankStoppedHere_; });
  co_await engine::WaitForSeconds(_onPlatformClearDelay);
  cleared_ = true;
  onCleared.Invoke();
  if (onPlatformCleared != nullptr) onPlatformCleared->Invoke();
  endExplosiveObjects = CountActiveExplosiveObjects();
}

int Platform::CountActiveExplosiveObjects() const {
  int count = 0;
  for (const ExplosiveObject* explosive : Owner().GetComponentsInChildren<ExplosiveObject>()) {
    if (explosive->Enabled() && !explosive->IsDestroying()) ++count;
  }
  return count;
}

IRONCOURSE_TYPE(Platform, engine::Component);

}  // namespace Brenvik
