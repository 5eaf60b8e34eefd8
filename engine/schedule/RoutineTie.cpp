/*
 * Builds ties from scene objects or components, keeping the handle of the tied thing apart from
 * the reference to its scene object, since a component can be gone while its object remains.
 */
#include "engine/schedule/RoutineTie.h"

#include "engine/scene/SceneObject.h"

namespace engine {

RoutineTie::RoutineTie(SceneObject& object) : handle_(object.Handle()), owner_(&object) {}

RoutineTie::RoutineTie(SceneObject* object) {
  if (object != nullptr) *this = RoutineTie(*object);
}

RoutineTie::RoutineTie(Component& component) : handle_(component.Handle()), owner_(&component.Owner()) {}

RoutineTie::RoutineTie(Component* component) {
  if (component != nullptr) *this = RoutineTie(*component);
}

bool RoutineTie::ExistsAndActive() const {
  const SceneObject* object = owner_.Get();
  // Both tests count: a destroyed component fails Exists() even if its scene object is still
  // active.
  return Exists() && object != nullptr && object->ActiveInHierarchy();
}

bool RoutineTie::Holds(const Object& object) const {
  const ObjectHandle other = object.Handle();
  return other.slot == handle_.slot && other.generation == handle_.generation;
}

}  // namespace engine
