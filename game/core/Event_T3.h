#pragma once

#include "game/core/EventChannel.h"

namespace Brenvik {

// An event channel raised with three values.
template <class T, class U, class V>
class Event_T3 : public Systems::Core::Events::EventChannel<T, U, V> {};

}  // namespace Brenvik
