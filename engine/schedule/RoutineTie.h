#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class SceneObject;

// What a routine or a call is tied to: a scene object, or a component (whose scene object then
// decides whether it is active). A routine ends when what it is tied to is destroyed or its
// scene object becomes inactive in the hierarchy; a delayed or repeated call only when it is
// destroyed. A tie made from nothing (nullptr, an empty Ref) counts as already destroyed.
class RoutineTie {
 public:
  RoutineTie(SceneObject& object);   // NOLINT(google-explicit-constructor): ties read as plain arguments
  RoutineTie(SceneObject* object);   // NOLINT(google-explicit-constructor)
  RoutineTie(Component& component);  // NOLINT(google-explicit-constructor)
  RoutineTie(Component* component);  // NOLINT(google-explicit-constructor)
  template <class T>
  RoutineTie(const Ref<T>& target) : RoutineTie(target.Get()) {}  // NOLINT(google-explicit-constructor)

  bool Exists() const { return Object::IsAlive(handle_); }
  bool ExistsAndActive() const;
  // Whether `object` is what this tie holds.
  bool Holds(const Object& object) const;
  const ObjectHandle& Handle() const { return handle_; }
  // The tied scene object (a component's own object), for messages; nullptr once it is gone.
  SceneObject* Owner() const { return owner_.Get(); }

 private:
  ObjectHandle handle_{};
  Ref<SceneObject> owner_;
};

}  // namespace engine
