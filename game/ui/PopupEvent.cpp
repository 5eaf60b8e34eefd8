/*
 * Registers the pop-up event and its channel base as types.
 */
#include "game/ui/PopupEvent.h"

#include "engine/core/TypeRegistry.h"

namespace Brenvik::Systems::Core {

using PopupChannel =
    Events::EventChannel<std::string, std::string, std::vector<UI::UIBehaviour_Generic::GenericButton>>;

// The alias keeps the template's commas from splitting the macro's arguments.
IRONCOURSE_TYPE_NAMED("EventChannel<Popup>", PopupChannel, engine::SharedAsset);
IRONCOURSE_TYPE(PopupEvent, PopupChannel);

}  // namespace Brenvik::Systems::Core
