/*
 * One delayed call, scheduled in Awake, destroys the owning object; the component is handed to the
 * scheduler with the callback because the callback captures `this`.
 */
#include "game/feedback/TimedDestroy.h"

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"

namespace Brenvik {

void TimedDestroy::Describe(engine::TypeBuilder<TimedDestroy>& type) {
  type.Field("_lifetime", &TimedDestroy::_lifetime);
}

void TimedDestroy::Awake() {
  engine::Scheduler::CallDelayed(
      _lifetime, [this] { engine::Destroy(&Owner()); }, *this);
}

IRONCOURSE_TYPE(TimedDestroy, engine::Component);

}  // namespace Brenvik
