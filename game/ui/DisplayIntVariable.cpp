/*
 * Supplies the number that the display base turns into text, adding one when `_addOne` is set.
 */
#include "game/ui/DisplayIntVariable.h"

namespace Brenvik::Systems::Core::UIElements {

using IntDisplay = VariableDisplay<ReactiveVariables::IntVariable, std::int64_t>;

void DisplayIntVariable::Describe(engine::TypeBuilder<DisplayIntVariable>& type) {
  type.Field("_addOne", &DisplayIntVariable::_addOne);
}

std::int64_t DisplayIntVariable::ShownValue(const ReactiveVariables::IntVariable& variable) const {
  // Widened before the addition, so 2147483647 is shown as 2147483648 instead of overflowing.
  return std::int64_t{variable.Value()} + (_addOne ? 1 : 0);
}

IRONCOURSE_TYPE(DisplayIntVariable, IntDisplay);

}  // namespace Brenvik::Systems::Core::UIElements
