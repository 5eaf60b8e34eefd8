#pragma once

#include <string>
#include <vector>

#include "game/core/Event_T3.h"
#include "game/ui/UIBehaviour_Generic.h"

namespace Brenvik::Systems::Core {

// The generic pop-up's channel: a title, a text and the buttons to show.
class PopupEvent : public Event_T3<std::string, std::string, std::vector<UI::UIBehaviour_Generic::GenericButton>> {};

}  // namespace Brenvik::Systems::Core
