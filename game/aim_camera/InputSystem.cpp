/*
 * Registers the touch hub's type, which describes no fields.
 */
#include "game/aim_camera/InputSystem.h"

namespace Brenvik {

void InputSystem::Describe(engine::TypeBuilder<InputSystem>& /*type*/) {}

IRONCOURSE_TYPE(InputSystem, engine::SharedAsset);

}  // namespace Brenvik
