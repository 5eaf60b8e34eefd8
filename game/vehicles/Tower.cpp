/*
 * Breaks a structure into loose bodies on a hard enough impact. The parts' removal is scheduled on
 * the parts themselves, so it still happens after this component is gone.
 */
#include "game/vehicles/Tower.h"

#include "engine/core/Codec.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"

namespace Brenvik {
namespace {

constexpr float kKeepChance = 0.1f;
constexpr float kRemoveSeconds = 2.0f;

}  // namespace

void Tower::Describe(engine::TypeBuilder<Tower>& type) { type.Field("_velocityMagnitude", &Tower::_velocityMagnitude); }

void Tower::OnCollisionEnter(const engine::Collision& collision) {
  // The speed must exceed the limit: a strike at exactly `_velocityMagnitude` leaves the tower
  // standing.
  if (broken_ || glm::length(collision.relativeVelocity) <= _velocityMagnitude) return;
  BreakApart();
}

void Tower::BreakApart() {
  broken_ = true;
  for (engine::Transform* part : Owner().GetComponentsInChildren<engine::Transform>(true)) {
    engine::SceneObject& object = part->Owner();
    // Drawn for each part separately: 0.05 keeps a part, 0.4 removes it.
    if (engine::Random::Value() > kKeepChance) {
      engine::Scheduler::CallDelayed(
          kRemoveSeconds, [doomed = engine::Ref<engine::SceneObject>(&object)] { engine::Destroy(doomed.Get()); },
          object);
    }
    // Parts that already have a body keep it.
    if (object.GetComponent<engine::Rigidbody>() == nullptr) object.AddComponent<engine::Rigidbody>();
  }
  // Removes the component only, not the object it sits on.
  engine::Destroy(this);
}

IRONCOURSE_TYPE(Tower, engine::Component);

}  // namespace Brenvik
