/*
 * Registers the sound switch and its one field, leaving the behaviour to the base class.
 */
#include "game/screens/UISoundsToggle.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UISoundsToggle::Describe(engine::TypeBuilder<UISoundsToggle>& type) {
  type.RequiredField("_muted", &UISoundsToggle::_muted);
}

IRONCOURSE_TYPE(UISoundsToggle, UIVariableToggle);

}  // namespace Brenvik
