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
  type.Field("_soldiers", &Platform::_soldiers)
      .Field("_vehicles", &Platform::_vehicles)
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

IPlatformEnemy* Platform::EnemyOf(const engine::Ref<engine::Transform>& soldier) {
  if (!soldier || soldier->Owner().IsDestroying()) return nullptr;
  return soldier->Owner().GetComponent<IPlatformEnemy>();
}

void Platform::Awake() {
  _enemiesCount = static_cast<int>(_soldiers.size());
  if (const std::string problem = StopTriggerProblem(); !problem.empty()) {
    Log::Error("Platform \"" + Owner().HierarchyPath() + "\": " + problem);
  }
  for (std::size_t i = 0; i < _soldiers.size(); ++i) {
    if (IPlatformEnemy* enemy = EnemyOf(_soldiers[i])) {
      enemy->OnDestroyTransform().AddListener(engine::Callback<engine::Transform*>::Of(this, &Platform::Check));
    } else if (_soldiers[i]) {
      Log::Error("Platform \"" + Owner().HierarchyPath() + "\": soldier " + std::to_string(i) + " (\"" +
                 _soldiers[i]->Owner().Name() + "\") is no enemy; it is not counted");
    }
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
  _enemiesCount = CountLivingSoldiers();
  if (_enemiesCount == 0) StartClear();
  StartAttack(tank);
  startExplosiveObjects = CountActiveExplosiveObjects();
}

// A soldier killed just before the arrival has told its death already but its object goes a frame
// later: only the living count, or the platform would wait for a death that has been.
int Platform::CountLivingSoldiers() const {
  int living = 0;
  for (const engine::Ref<engine::Transform>& soldier : _soldiers) {
    const IPlatformEnemy* enemy = EnemyOf(soldier);
    if (enemy != nullptr && !enemy->IsDead()) ++living;
  }
  return living;
}

// Vehicles first: a car or helicopter marks its passengers as climbing before the platform's wake
// reaches them, and they refuse it. A dying soldier gets no health bar.
void Platform::StartAttack(engine::Transform& tank) {
  for (const engine::Ref<engine::Transform>& vehicle : _vehicles) {
    if (!vehicle) continue;
    for (IStartableTransform* startable : vehicle->Owner().GetComponents<IStartableTransform>())
      startable->Activate(tank);
  }
  for (const engine::Ref<engine::Transform>& soldier : _soldiers) {
    IPlatformEnemy* enemy = EnemyOf(soldier);
    if (enemy == nullptr || enemy->IsDead()) continue;
    enemy->ActivateHealthBar();
    enemy->Attack(tank);
  }
}

// Deaths before the arrival are left to the count on arrival; after the clear has started the
// count goes below 0 and starts nothing.
void Platform::Check(engine::Transform* /*soldier*/) {
  if (!_isCurrentPlatform) return;
  if (--_enemiesCount != 0) return;
  PlayLastKillSlowMotion();
  StartClear();
}

void Platform::PlayLastKillSlowMotion() {
  TimeScalingSystem* timeScaling = _timeScalingSystem;
  timeScaling->SlowMotion(kLastKillTimeScale, 0.0f);
  engine::Scheduler::CallDelayed(
      _slowMotionDuration, [timeScaling] { timeScaling->Reset(0.0f); }, Owner());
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
