#include "game/vehicles/Driver.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"

namespace Brenvik {

void Driver::Describe(engine::TypeBuilder<Driver>& type) { type.Field("_ragdoll", &Driver::_ragdoll); }

void Driver::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.transform->CompareTag("PlayerMissile")) Die();
}

void Driver::Die() {
  if (dead_) return;
  dead_ = true;
  // A wait of nothing ends on the next frame; tied, it is skipped once the driver is gone.
  engine::Scheduler::CallDelayed(
      0.0f, [this] { BecomeRagdoll(); }, *this);
}

void Driver::BecomeRagdoll() {
  engine::Transform& self = GetTransform();
  if (_ragdoll != nullptr) {
    engine::SceneObject& body = engine::Instantiate(*_ragdoll, self.Position(), self.Rotation(), self.Parent());
    body.GetTransform().SetLocalScale(self.LocalScale());
  }
  engine::Destroy(&Owner());
}

IRONCOURSE_TYPE(Driver, engine::Component);

}  // namespace Brenvik
