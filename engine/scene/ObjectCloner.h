#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ReadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Copies trees of scene objects: names, tags, layers, activity, local poses, and every component
// with its described fields. References between objects of the copied trees point at the copies;
// references to anything else are kept. The copies are detached and get no callbacks.
class ObjectCloner final : public CloneContext {
 public:
  // Copies one tree.
  std::unique_ptr<SceneObject> Clone(const SceneObject& original);
  // Copies several trees at once, so references across them are redirected too (scenes).
  std::vector<std::unique_ptr<SceneObject>> CloneAll(const std::vector<const SceneObject*>& originals);

  Object* Remap(Object* original) const override;

 private:
  std::unique_ptr<SceneObject> CopyStructure(const SceneObject& original);
  void CopyFields();

  std::unordered_map<const Object*, Object*> copies_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace engine
