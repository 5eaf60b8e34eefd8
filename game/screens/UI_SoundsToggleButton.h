#pragma once

#include "game/ui/BetterToggle.h"

namespace Brenvik {

// A switch that only changes its colour.
class UI_SoundsToggleButton final : public Systems::Core::UIElements::BetterToggle {};

}  // namespace Brenvik
