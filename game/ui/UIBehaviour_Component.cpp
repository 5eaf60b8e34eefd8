/*
 * Registers the base type whose Activated and Deactivated a screen calls.
 */
#include "game/ui/UIBehaviour_Component.h"

#include "engine/core/TypeRegistry.h"

namespace Brenvik::Systems::UI {

IRONCOURSE_TYPE(UIBehaviour_Component, engine::Component);

}  // namespace Brenvik::Systems::UI
