#pragma once

#include <cstdint>

#include "game/core/Variables.h"
#include "game/ui/VariableDisplay.h"

namespace Brenvik::Systems::Core::UIElements {

// Shows an int variable as text when enabled, before its first frame and on every change.
class UIText_IntVariableDisplay : public VariableDisplay<ReactiveVariables::IntVariable, std::int64_t> {
 public:
  UIText_IntVariableDisplay() : VariableDisplay(true) {}
};

}  // namespace Brenvik::Systems::Core::UIElements
