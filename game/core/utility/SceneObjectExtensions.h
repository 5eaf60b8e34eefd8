#pragma once

#include <string>

#include "engine/scene/SceneObject.h"

namespace Brenvik::Systems::Utility::SceneObjectExtensions {

// Destroys the object at the end of the frame.
void Destroy(engine::SceneObject* object);
// The same as Destroy: the object goes at the end of the frame, not at once.
void DestroyImmediate(engine::SceneObject* object);
void DestroyAllChildren(engine::SceneObject& object);
// DestroyImmediate on every child, from the last to the first.
void DestroyImmediateAllChildren(engine::SceneObject& object);
// For each child position in order, moves the child found there to a random position among its siblings.
void ShuffleChildren(engine::SceneObject& object);
// The names from the root down to the object, joined by " -> ".
std::string Hierarchy(const engine::SceneObject& object);

}  // namespace Brenvik::Systems::Utility::SceneObjectExtensions
