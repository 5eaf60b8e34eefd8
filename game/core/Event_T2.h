#pragma once

#include "game/core/EventChannel.h"

namespace Brenvik {

// An event channel raised with two values.
template <class T, class U>
class Event_T2 : public Systems::Core::Events::EventChannel<T, U> {};

}  // namespace Brenvik
