/*
 * Passes each value set by the steering on to the listeners of onValueSet, storing nothing.
 */
#include "game/player/SideMovementController.h"

namespace Brenvik {

void SideMovementController::Describe(engine::TypeBuilder<SideMovementController>& /*type*/) {}

void SideMovementController::SetValue(float value) { onValueSet.Invoke(value); }

IRONCOURSE_TYPE(SideMovementController, engine::SharedAsset);

}  // namespace Brenvik
