/*
 * Registers the marker type that UIBehaviour collects for its staggered pop-in.
 */
#include "game/ui/UIAnimateable.h"

#include "engine/core/TypeRegistry.h"

namespace Brenvik::Systems::UI {

IRONCOURSE_TYPE(UIAnimateable, engine::Component);

}  // namespace Brenvik::Systems::UI
