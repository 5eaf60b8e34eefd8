#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Brenvik {

// Destroys a message or a hint on screen once: nothing when it is already gone or going (removed
// with its level, or by an earlier end), and nothing once the world is shutting down.
void DestroyShown(const engine::Ref<engine::SceneObject>& shown);

}  // namespace Brenvik
