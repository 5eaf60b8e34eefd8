#pragma once

#include "game/core/Variables.h"
#include "game/ui/BetterToggle.h"

namespace Brenvik {

// A settings switch bound to a bool variable: when enabled it shows the variable (colour, then
// position; moving the slider writes the same value back), and each flip writes the variable.
class UIVariableToggle : public Systems::Core::UIElements::BetterToggle {
 public:
  void OnEnable() override;
  void OnTurnOn() override;
  void OnTurnOff() override;

 protected:
  virtual Systems::Core::ReactiveVariables::BoolVariable* Variable() const = 0;
};

}  // namespace Brenvik
