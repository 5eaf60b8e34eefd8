#pragma once

#include "engine/scene/Component.h"

namespace Brenvik::Systems::Utility::CompExtensions {

// The T on the component's scene object, added first when it has none.
template <class T>
T& GetOrAddComponent(engine::Component& component) {
  if (T* found = component.GetComponent<T>()) return *found;
  return component.Owner().AddComponent<T>();
}

// Does nothing: components are destroyed with engine::Destroy.
inline void Destroy(engine::Component&) {}

}  // namespace Brenvik::Systems::Utility::CompExtensions
