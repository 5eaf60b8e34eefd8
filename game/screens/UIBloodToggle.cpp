/*
 * Registers, as a required field, the variable that Variable() hands to the base toggle.
 */
#include "game/screens/UIBloodToggle.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UIBloodToggle::Describe(engine::TypeBuilder<UIBloodToggle>& type) {
  type.RequiredField("_isBloodActivated", &UIBloodToggle::_isBloodActivated);
}

IRONCOURSE_TYPE(UIBloodToggle, UIVariableToggle);

}  // namespace Brenvik
