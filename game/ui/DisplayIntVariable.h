#pragma once

#include <cstdint>

#include "game/core/Variables.h"
#include "game/ui/VariableDisplay.h"

namespace Brenvik::Systems::Core::UIElements {

// Shows an int variable as text, optionally one more than it holds (a level index shown from 1),
// when enabled, before its first frame and on every change. The sum is counted wide enough that
// the largest int does not wrap.
class DisplayIntVariable : public VariableDisplay<ReactiveVariables::IntVariable, std::int64_t> {
 public:
  static void Describe(engine::TypeBuilder<DisplayIntVariable>& type);

  DisplayIntVariable() : VariableDisplay(true) {}

 protected:
  std::int64_t ShownValue(const ReactiveVariables::IntVariable& variable) const override;

 private:
  bool _addOne = false;
};

}  // namespace Brenvik::Systems::Core::UIElements
