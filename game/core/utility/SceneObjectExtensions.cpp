/*
 * Destroys, reorders and names objects in a scene hierarchy. Both destroy functions hand over to
 * engine::Destroy, which acts at the end of the frame.
 */
#include "game/core/utility/SceneObjectExtensions.h"

#include "engine/core/Random.h"
#include "engine/scene/ObjectLifetime.h"

namespace Brenvik::Systems::Utility {

void SceneObjectExtensions::Destroy(engine::SceneObject* object) { engine::Destroy(object); }

void SceneObjectExtensions::DestroyImmediate(engine::SceneObject* object) { engine::Destroy(object); }

void SceneObjectExtensions::DestroyAllChildren(engine::SceneObject& object) {
  // Counting upwards works because the children stay in place until the frame ends.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) SceneObjectExtensions::Destroy(&object.Child(i));
}

void SceneObjectExtensions::DestroyImmediateAllChildren(engine::SceneObject& object) {
  // The test comes before the decrement, so the unsigned index still reaches 0 and the loop ends
  // there: three children are visited as 2, 1, 0.
  for (std::size_t i = object.ChildCount(); i-- > 0;) DestroyImmediate(&object.Child(i));
}

void SceneObjectExtensions::ShuffleChildren(engine::SceneObject& object) {
  const int count = static_cast<int>(object.ChildCount());
  for (int i = 0; i < count; ++i) {
    object.Child(static_cast<std::size_t>(i)).GetTransform().SetSiblingIndex(engine::Random::Range(0, count));
  }
}

std::string SceneObjectExtensions::Hierarchy(const engine::SceneObject& object) {
  // An object without a parent ends the recursion, so C under B under A gives "A -> B -> C".
  if (object.Parent() == nullptr) return object.Name();
  return Hierarchy(*object.Parent()) + " -> " + object.Name();
}

}  // namespace Brenvik::Systems::Utility
