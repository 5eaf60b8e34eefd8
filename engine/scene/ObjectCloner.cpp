/*
 * Copies trees of scene objects in two passes. The first builds the objects and components and
 * records each original beside its copy; the second copies the described fields, with this cloner
 * as the context that redirects references. The map must be complete before the second pass,
 * because a field may point at an object that is reached later in the walk.
 */
#include "engine/scene/ObjectCloner.h"

#include <stdexcept>

#include "engine/core/TypeRegistry.h"

namespace engine {

std::unique_ptr<SceneObject> ObjectCloner::Clone(const SceneObject& original) {
  std::unique_ptr<SceneObject> copy = CopyStructure(original);
  CopyFields();
  return copy;
}

std::vector<std::unique_ptr<SceneObject>> ObjectCloner::CloneAll(const std::vector<const SceneObject*>& originals) {
  std::vector<std::unique_ptr<SceneObject>> copies;
  copies.reserve(originals.size());
  for (const SceneObject* original : originals) copies.push_back(CopyStructure(*original));
  CopyFields();
  return copies;
}

// Whatever is not in the map, null included, comes back unchanged.
Object* ObjectCloner::Remap(Object* original) const {
  const auto found = copies_.find(original);
  return found != copies_.end() ? found->second : original;
}

std::unique_ptr<SceneObject> ObjectCloner::CopyStructure(const SceneObject& original) {
  auto copy = std::make_unique<SceneObject>(original.Name());
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  const Transform& from = original.transform_;
  Transform& to = copy->transform_;
  to.localPosition_ = from.localPosition_;
  to.localRotation_ = from.localRotation_;
  to.localScale_ = from.localScale_;
  copies_.emplace(&original, copy.get());
  // The transform is a member rather than an entry in components_, so it needs its own mapping;
  // otherwise references to it would keep pointing at the original.
  copies_.emplace(&from, &to);

  for (const auto& component : original.components_) {
    const Component& source = *component;
    const TypeInfo* type = TypeRegistry::Instance().Of(source);
    if (type == nullptr || !type->CanCreate()) {
      throw std::logic_error("a component of \"" + original.HierarchyPath() + "\" cannot be copied: its class (" +
                             typeid(source).name() + ") is not registered with IRONCOURSE_TYPE");
    }
    std::unique_ptr<Object> created = type->Create();
    auto* made = static_cast<Component*>(created.release());
    made->owner_ = copy.get();
    made->callbacks_ = component->callbacks_;
    // Set directly instead of through SetEnabled, since the copy is detached and there is nothing
    // to sync.
    made->enabled_ = component->enabled_;
    copy->components_.emplace_back(made);
    copies_.emplace(component.get(), made);
    components_.emplace_back(component.get(), made);
  }
  for (const auto& child : original.children_) copy->AdoptChild(CopyStructure(*child));
  copy->RefreshActiveInHierarchy();
  return copy;
}

void ObjectCloner::CopyFields() {
  for (const auto& [original, copy] : components_) CopyObjectFields(*original, *copy, *this);
  // Emptied so that another Clone on the same cloner does not copy these pairs again.
  components_.clear();
}

}  // namespace engine
