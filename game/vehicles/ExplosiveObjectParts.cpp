#include "game/vehicles/ExplosiveObjectParts.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"

namespace Brenvik {
namespace {

constexpr float kDropSeconds = 0.5f;

}  // namespace

void ExplosiveObjectParts::Describe(engine::TypeBuilder<ExplosiveObjectParts>& type) {
  type.Field("_removeDelay", &ExplosiveObjectParts::_removeDelay)
      .RequiredField("_onPlatformCleared", &ExplosiveObjectParts::_onPlatformCleared);
}

void ExplosiveObjectParts::OnEnable() {
  _onPlatformCleared->Subscribe(this, &ExplosiveObjectParts::OnPlatformCleared);
  _removeDelayed.Kill();
  _removeDelayed = engine::Scheduler::CallDelayed(
      _removeDelay, [this] { Clear(); }, *this);
}

void ExplosiveObjectParts::OnDisable() {
  _onPlatformCleared->Unsubscribe(this, &ExplosiveObjectParts::OnPlatformCleared);
  _removeDelayed.Kill();
}

void ExplosiveObjectParts::OnPlatformCleared() {
  _removeDelayed.Kill();
  Clear();
}

void ExplosiveObjectParts::Clear() {
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
    engine::SceneObject& piece = Owner().Child(i);
    if (auto* collider = piece.GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
    // The timer and a clear of the platform can both come within the half second: the second
    // call finds a piece already gone, or schedules a destruction that the first one makes void.
    engine::Scheduler::CallDelayed(
        kDropSeconds, [piece = engine::Ref<engine::SceneObject>(&piece)] { engine::Destroy(piece.Get()); }, piece);
  }
}

IRONCOURSE_TYPE(ExplosiveObjectParts, engine::Component);

}  // namespace Brenvik
