/*
 * Filters collider entries down to one `onTrigger` call.
 */
#include "game/level/PlatformStopTrigger.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace Brenvik {

void PlatformStopTrigger::OnTriggerEnter(engine::Collider& other) {
  if (_triggered || !other.Owner().CompareTag("Player")) return;
  // Latched before the invoke, so an entry caused by a listener cannot fire it again.
  _triggered = true;
  onTrigger.Invoke(other.GetTransform());
}

IRONCOURSE_TYPE(PlatformStopTrigger, engine::Component);

}  // namespace Brenvik
