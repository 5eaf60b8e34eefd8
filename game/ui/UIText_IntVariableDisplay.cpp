/*
 * Registers the int display, shown through 64-bit integers, on the shared display template.
 */
#include "game/ui/UIText_IntVariableDisplay.h"

namespace Brenvik::Systems::Core::UIElements {

using IntDisplay = VariableDisplay<ReactiveVariables::IntVariable, std::int64_t>;

IRONCOURSE_TYPE(UIText_IntVariableDisplay, IntDisplay);

}  // namespace Brenvik::Systems::Core::UIElements
