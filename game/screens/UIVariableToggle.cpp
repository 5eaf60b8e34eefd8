/*
 * Keeps a switch and the bool supplied by the subclass's Variable() in step, with true as slider
 * value 1 and false as 0. The base toggle's handler runs first in each override, and a null
 * variable leaves just that base behaviour.
 */
#include "game/screens/UIVariableToggle.h"

namespace Brenvik {

void UIVariableToggle::OnEnable() {
  BetterToggle::OnEnable();
  Systems::Core::ReactiveVariables::BoolVariable* variable = Variable();
  if (variable == nullptr) return;
  const bool on = variable->Value();
  if (engine::ui::Image* image = background.Get()) image->SetColor(on ? activeColor : inactiveColor);
  SetValue(on ? 1.0f : 0.0f);
}

void UIVariableToggle::OnTurnOn() {
  BetterToggle::OnTurnOn();
  if (Systems::Core::ReactiveVariables::BoolVariable* variable = Variable()) variable->SetValue(true);
}

void UIVariableToggle::OnTurnOff() {
  BetterToggle::OnTurnOff();
  if (Systems::Core::ReactiveVariables::BoolVariable* variable = Variable()) variable->SetValue(false);
}

IRONCOURSE_TYPE(UIVariableToggle, Systems::Core::UIElements::BetterToggle);

}  // namespace Brenvik
