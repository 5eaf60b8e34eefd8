#pragma once

#include "engine/scene/SceneObject.h"

namespace engine::ui {

// Finding and calling pointer handlers (interfaces components implement) on scene objects.
// Only enabled components on active objects count.
namespace ExecuteEvents {

template <class Handler>
bool IsLiveHandler(Handler* handler) {
  const auto* component = dynamic_cast<const Component*>(handler);
  return component != nullptr && component->IsActiveAndEnabled();
}

template <class Handler>
bool HasHandler(const SceneObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (auto* handler = dynamic_cast<Handler*>(&object.ComponentAt(i)); handler != nullptr && IsLiveHandler(handler)) {
      return true;
    }
  }
  return false;
}

// The first object from `start` up through its parents with a handler, or null.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* start) {
  for (SceneObject* object = start; object != nullptr; object = object->Parent()) {
    if (HasHandler<Handler>(*object)) return object;
  }
  return nullptr;
}

// Calls `call(handler)` on every handler of `object` (none for null); whether there was one.
template <class Handler, class Call>
bool Execute(SceneObject* object, Call call) {
  if (object == nullptr) return false;
  bool handled = false;
  for (Handler* handler : object->GetComponents<Handler>()) {
    if (!IsLiveHandler(handler)) continue;
    call(*handler);
    handled = true;
  }
  return handled;
}

// Calls the handlers of the first object up from `start` that has any; returns that object.
template <class Handler, class Call>
SceneObject* ExecuteHierarchy(SceneObject* start, Call call) {
  SceneObject* target = FindHandlerObject<Handler>(start);
  Execute<Handler>(target, call);
  return target;
}

}  // namespace ExecuteEvents
}  // namespace engine::ui
