#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/core/EventChannel.h"

namespace Brenvik::Systems::Core::Events {

// An event channel raised with one value of type T.
template <class T>
class Event : public EventChannel<T> {};

// The typed channels add nothing: they exist so assets of a fixed argument type can be made in data.
class BoolEvent : public Event<bool> {};
class IntEvent : public Event<int> {};
class FloatEvent : public Event<float> {};
class StringEvent : public Event<std::string> {};
class Vector3Event : public Event<engine::Vec3> {};
// Raised with a scene object, which may be empty (nullptr).
class SceneObjectEvent : public Event<engine::SceneObject*> {};

}  // namespace Brenvik::Systems::Core::Events
