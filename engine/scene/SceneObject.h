#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class TypeInfo;
template <class C>
class TypeBuilder;

// A node of a scene: a name, a tag, a layer, an active flag, a transform, components and child
// objects (which it owns). Objects inside a template are never live: they get no callbacks
// until an instance of the template is placed in a scene.
class SceneObject final : public Object {
 public:
  // A detached object; the tree builders and the cloner use it. Game code calls Create.
  explicit SceneObject(std::string name = "Scene Object");
  ~SceneObject() override;

  // A new empty object at the root of the active scene, or under `parent`.
  static SceneObject& Create(std::string name, Transform* parent = nullptr);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  const std::string& Tag() const;
  // An unknown tag is refused with an error in the log.
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const;
  int TagIndex() const { return tag_; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  // In a loaded scene (not part of a template and not detached).
  bool IsLive() const;
  // Destroy has been called; the object goes at the end of the frame.
  bool IsDestroying() const { return destroyQueued_; }

  SceneObject* Parent() const { return parent_; }
  SceneObject& Root();
  const SceneObject& Root() const;
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(std::size_t index) const { return *children_[index]; }
  // The scene this object belongs to (through its root), or nullptr.
  Scene* GetScene() const;

  template <class T>
  T& AddComponent();
  Component& AddComponent(const TypeInfo& type);
  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t index) const { return *components_[index]; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInParent() const;

  // Detached building (templates, clones): adds a child without any callback.
  SceneObject& AdoptChild(std::unique_ptr<SceneObject> child);
  // The path of names from the root down to this object ("Tank/Turret/Gun").
  std::string HierarchyPath() const;

  static void Describe(TypeBuilder<SceneObject>& type);

 private:
  friend class Transform;
  friend class Scene;
  friend class SceneRuntime;
  friend class ObjectCloner;

  Component& Attach(std::unique_ptr<Component> component, std::uint32_t callbacks);
  std::unique_ptr<SceneObject> ReleaseChild(SceneObject& child);
  void RefreshActiveInHierarchy();
  template <class T>
  static T* As(Component& component);
  template <class T, class Visit>
  void VisitComponents(Visit&& visit) const;
  // Visits matches in hierarchy order while `visit` returns true; false when `visit` stopped it.
  template <class T, class Visit>
  bool VisitDescendants(bool includeInactive, Visit&& visit) const;

  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::size_t rootIndex_ = 0;  // place among the scene's roots
  int tag_ = 0;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool pullingOut_ = false;  // DestroyImmediate has begun on it
};

template <class T>
T* SceneObject::As(Component& component) {
  if constexpr (std::is_same_v<T, Component>) {
    return &component;
  } else if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
    // Nothing derives from a final class, so comparing the exact type is enough (and much cheaper).
    return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
  } else {
    return dynamic_cast<T*>(&component);
  }
}

template <class T, class Visit>
void SceneObject::VisitComponents(Visit&& visit) const {
  if constexpr (std::is_same_v<T, Transform>) {
    visit(const_cast<Transform*>(&transform_));
  } else {
    for (const auto& component : components_) {
      if (T* match = As<T>(*component)) {
        if (!visit(match)) return;
      }
    }
  }
}

template <class T>
T& SceneObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                "AddComponent adds components; every object already has its transform");
  return static_cast<T&>(Attach(std::make_unique<T>(), CallbackMaskOf<T>()));
}

template <class T>
T* SceneObject::GetComponent() const {
  T* found = nullptr;
  VisitComponents<T>([&](T* match) {
    found = match;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  VisitComponents<T>([&](T* match) {
    found.push_back(match);
    return true;
  });
  return found;
}

template <class T, class Visit>
bool SceneObject::VisitDescendants(bool includeInactive, Visit&& visit) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  bool goOn = true;
  VisitComponents<T>([&](T* match) { return goOn = visit(match); });
  if (!goOn) return false;
  for (const auto& child : children_) {
    if (!child->VisitDescendants<T>(includeInactive, visit)) return false;
  }
  return true;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDescendants<T>(includeInactive, [&](T* match) {
    found = match;
    return false;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitDescendants<T>(includeInactive, [&](T* match) {
    found.push_back(match);
    return true;
  });
  return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInParent() const {
  std::vector<T*> found;
  for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
    for (T* match : object->GetComponents<T>()) found.push_back(match);
  }
  return found;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace engine
