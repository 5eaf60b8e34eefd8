#pragma once

// Creating, destroying and finding scene objects: the calls game code makes.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

// A copy of `original` (a live object or the root of a template) with every component and
// child. Without a parent it goes to the root of the active scene keeping the original's world
// pose; under a parent it keeps the original's local pose. Its name gets "(Clone)".
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
// The same, placed at a world position and rotation. Creation callbacks run after placement.
SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

// Destroys at the end of the frame (nothing for nullptr). To replace a whole tree within the frame
// (gone from lookups at once), see SceneRuntime::DestroyImmediate.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// The object (its root) survives scene loads.
void DontDestroyOnLoad(SceneObject& object);

// Components of type T (or implementing interface T) in the loaded scenes, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return SceneRuntime::Current().FindObjectsOfType<T>(includeInactive);
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  const std::vector<T*> found = FindObjectsOfType<T>(includeInactive);
  return found.empty() ? nullptr : found.front();
}

}  // namespace engine
