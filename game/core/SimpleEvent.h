#pragma once

#include "game/core/EventChannel.h"

namespace Brenvik::Systems::Core::Events {

// An event channel raised without an argument.
class SimpleEvent : public EventChannel<> {};

}  // namespace Brenvik::Systems::Core::Events
