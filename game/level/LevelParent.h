#pragma once

#include "engine/scene/Transform.h"

namespace Brenvik {

// The scene object under which the current level is built. Whatever spawns level content at run
// time (effects, bodies, projectiles) places it here, so that destroying the parent removes the
// whole level. The level generator sets it at every build; empty until then (content then goes to
// the scene's root).
class LevelParent {
 public:
  static engine::Transform* Get();
  static void Set(engine::Transform* parent);
};

}  // namespace Brenvik
