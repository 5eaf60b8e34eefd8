#pragma once

#include "engine/scene/SceneObject.h"

namespace Brenvik::Showroom {

// A copy of `original` that only looks like it: the same tree of active objects, placed the same,
// with the same mesh renderers, and none of the behaviours. An exhibit built from a gameplay
// template this way stands still on its turntable: no weapon fires, no body falls, nothing
// reports a missing part.
engine::SceneObject& BuildDisplayCopy(const engine::SceneObject& original, engine::Transform& parent);

}  // namespace Brenvik::Showroom
