#pragma once

#include "engine/scene/Component.h"

namespace Brenvik::Systems::UI {

// Marks an element of a screen that pops in (scales up from nothing) when the screen opens,
// one after the other in hierarchy order.
class UIAnimateable final : public engine::Component {};

}  // namespace Brenvik::Systems::UI
