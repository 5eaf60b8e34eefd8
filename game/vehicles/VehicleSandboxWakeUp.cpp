/*
 * Wakes a fixed list of vehicles once, after a delay, by handing each of their startables the same
 * target.
 */
#include "game/vehicles/VehicleSandboxWakeUp.h"

#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

void VehicleSandboxWakeUp::Describe(engine::TypeBuilder<VehicleSandboxWakeUp>& type) {
  type.Field("_vehicles", &VehicleSandboxWakeUp::_vehicles)
      .RequiredField("_target", &VehicleSandboxWakeUp::_target)
      .Field("_delay", &VehicleSandboxWakeUp::_delay);
}

void VehicleSandboxWakeUp::Start() {
  engine::Scheduler::CallDelayed(
      _delay, [this] { WakeUp(); }, *this);
}

void VehicleSandboxWakeUp::WakeUp() {
  // The target, like each vehicle below, may have gone during the delay.
  if (!_target) return;
  for (const engine::Ref<engine::SceneObject>& vehicle : _vehicles) {
    if (!vehicle) continue;
    // Looks on the vehicle's own object only; startables further down are left to the vehicle's
    // movement, which wakes them on arrival.
    for (IStartableTransform* startable : vehicle->GetComponents<IStartableTransform>()) startable->Activate(*_target);
  }
}

IRONCOURSE_TYPE(VehicleSandboxWakeUp, engine::Component);

}  // namespace Brenvik
