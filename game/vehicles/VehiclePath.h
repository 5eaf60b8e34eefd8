#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

// What the path movements of the enemy tank and the car share: the drive along the waypoints and
// the wake-up of what the vehicle carries when it arrives.
class VehiclePath {
 public:
  // Drives `mover` through the world positions of `waypoints` in `duration` seconds: straight
  // segments, heights followed, turned along the path `lookAhead` (a fraction of it) ahead. It
  // dies with `vehicle`.
  static engine::Tween Drive(engine::Transform& mover, const std::vector<engine::Ref<engine::Transform>>& waypoints,
                             float duration, engine::Ease ease, float lookAhead, const engine::SceneObject& vehicle);

  // Wakes every IStartableTransform on `root` and below it, `except` the movement itself.
  static void ActivateAll(const engine::SceneObject& root, const IStartableTransform& except,
                          engine::Transform& target);
};

}  // namespace Brenvik
