/*
 * Implements the node of the scene tree, which owns its components and children. Only a root
 * carries scene_, so whether an object is live, and in which scene, is found by walking up to the
 * root. Activity is cached in activeInHierarchy_ and refreshed downwards when a flag changes or a
 * child is adopted. Changes of activity and new components reach the SceneRuntime only in a live
 * tree.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/LogSink.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/TagsAndLayers.h"

namespace engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) { transform_.owner_ = this; }

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
  return SceneRuntime::Current().Place(std::make_unique<SceneObject>(std::move(name)), parent);
}

const std::string& SceneObject::Tag() const { return TagsAndLayers::Instance().TagName(tag_); }

void SceneObject::SetTag(std::string_view tag) {
  const auto index = TagsAndLayers::Instance().TagIndex(tag);
  if (!index) {
    LogSink::Error("Tag \"" + std::string(tag) + "\" is not defined (object \"" + Name() + "\")");
    return;
  }
  tag_ = *index;
}

// Compares by name, so an undefined tag simply does not match and logs nothing.
bool SceneObject::CompareTag(std::string_view tag) const { return Tag() == tag; }

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer >= TagsAndLayers::kLayerCount) {
    LogSink::Error("Layer " + std::to_string(layer) + " is outside 0..31 (object \"" + Name() + "\")");
    return;
  }
  layer_ = layer;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  const bool wasActive = activeInHierarchy_;
  RefreshActiveInHierarchy();
  // Under an inactive parent the flag flips but the effective state stays false, so the runtime
  // has nothing to sync.
  if (wasActive != activeInHierarchy_ && IsLive()) SceneRuntime::Current().SyncTree(*this);
}

bool SceneObject::IsLive() const { return Root().scene_ != nullptr; }

SceneObject& SceneObject::Root() {
  SceneObject* object = this;
  while (object->parent_ != nullptr) object = object->parent_;
  return *object;
}

const SceneObject& SceneObject::Root() const {
  const SceneObject* object = this;
  while (object->parent_ != nullptr) object = object->parent_;
  return *object;
}

Scene* SceneObject::GetScene() const { return Root().scene_; }

Component& SceneObject::AddComponent(const TypeInfo& type) {
  std::unique_ptr<Object> created = type.Create();
  auto* component = dynamic_cast<Component*>(created.get());
  if (component == nullptr) throw std::invalid_argument(type.Name() + " is not a component that can be added");
  // Until here created still owns the object, so a failed cast frees it when the exception leaves;
  // from here the component pointer is the only handle, wrapped again at once.
  created.release();
  return Attach(std::unique_ptr<Component>(component), type.Flags());
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, std::uint32_t callbacks) {
  component->owner_ = this;
  component->callbacks_ = callbacks;
  // Refers to the component itself, not to the vector's slot, so it stays valid if the vector
  // grows. The owner and callback mask are already set when Sync receives it.
  Component& attached = *components_.emplace_back(std::move(component));
  if (IsLive()) SceneRuntime::Current().Sync(attached);
  return attached;
}

SceneObject& SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  // A former root must drop its scene, since from now on it is read from the root above.
  child->scene_ = nullptr;
  SceneObject& adopted = *children_.emplace_back(std::move(child));
  // World pose and activity both depend on the parent, so both are brought up to date after
  // parent_ is set.
  adopted.transform_.MarkWorldDirty();
  adopted.RefreshActiveInHierarchy();
  return adopted;
}

std::unique_ptr<SceneObject> SceneObject::ReleaseChild(SceneObject& child) {
  const auto found =
      std::find_if(children_.begin(), children_.end(), [&](const auto& held) { return held.get() == &child; });
  if (found == children_.end()) throw std::logic_error("\"" + child.Name() + "\" is not a child of \"" + Name() + "\"");
  std::unique_ptr<SceneObject> released = std::move(*found);
  // Erasing the emptied slot keeps the remaining siblings in order.
  children_.erase(found);
  released->parent_ = nullptr;
  return released;
}

void SceneObject::RefreshActiveInHierarchy() {
  // Reads only the parent's cached value, so the parent must be current; that is why this object
  // is settled before its children. An active child of an inactive parent gets false.
  activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void SceneObject::Describe(TypeBuilder<SceneObject>& type) { type.Method("SetActive", &SceneObject::SetActive); }

std::string SceneObject::HierarchyPath() const {
  if (parent_ == nullptr) return Name();
  // Recurses up to the root, so Gun under Turret gives "Turret/Gun".
  return parent_->HierarchyPath() + "/" + Name();
}

}  // namespace engine
