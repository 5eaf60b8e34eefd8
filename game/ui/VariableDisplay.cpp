/*
 * Registers the two instantiations of the display template, each under an explicit name; the
 * aliases keep the template's comma from splitting a macro argument.
 */
#include "game/ui/VariableDisplay.h"

#include <cstdint>

#include "game/core/Variables.h"

namespace Brenvik::Systems::Core::UIElements {

using IntDisplay = VariableDisplay<ReactiveVariables::IntVariable, std::int64_t>;
using FloatDisplay = VariableDisplay<ReactiveVariables::FloatVariable, float>;

IRONCOURSE_TYPE_NAMED("VariableDisplay<int>", IntDisplay, TextElement);
IRONCOURSE_TYPE_NAMED("VariableDisplay<float>", FloatDisplay, TextElement);

}  // namespace Brenvik::Systems::Core::UIElements
