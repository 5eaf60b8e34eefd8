#pragma once

#include "engine/scene/Transform.h"

namespace Brenvik {

// Something placed on a platform that its activator wakes with the target's transform (the tank).
class IStartableTransform {
 public:
  virtual ~IStartableTransform() = default;
  virtual void Activate(engine::Transform& target) = 0;
};

}  // namespace Brenvik
