/*
 * Registers the type; its behaviour comes entirely from the base toggle.
 */
#include "game/screens/UI_SoundsToggleButton.h"

namespace Brenvik {

IRONCOURSE_TYPE(UI_SoundsToggleButton, Systems::Core::UIElements::BetterToggle);

}  // namespace Brenvik
