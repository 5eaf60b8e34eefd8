#pragma once

#include "game/core/Variables.h"
#include "game/ui/VariableDisplay.h"

namespace Brenvik::Systems::Core::UIElements {

// Shows a float variable as text before its first frame and on every change (enabling alone
// leaves the text as it was).
class UIText_FloatVariableDisplay : public VariableDisplay<ReactiveVariables::FloatVariable, float> {
 public:
  UIText_FloatVariableDisplay() : VariableDisplay(false) {}
};

}  // namespace Brenvik::Systems::Core::UIElements
