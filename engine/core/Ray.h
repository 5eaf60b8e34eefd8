#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half-line from `origin` along `direction` (kept unit length). Cameras make them through
// screen points; physics casts them.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction = Directions::Forward;

  Ray() = default;
  Ray(const Vec3& from, const Vec3& towards) : origin(from), direction(glm::normalize(towards)) {}

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
