/*
 * Registers the float display as a type whose base is the shared display template.
 */
#include "game/ui/UIText_FloatVariableDisplay.h"

namespace Brenvik::Systems::Core::UIElements {

using FloatDisplay = VariableDisplay<ReactiveVariables::FloatVariable, float>;

IRONCOURSE_TYPE(UIText_FloatVariableDisplay, FloatDisplay);

}  // namespace Brenvik::Systems::Core::UIElements
