/*
 * Builds joint frames by projecting the hint off the axis, with fallback directions for near-zero
 * input.
 */
#include "engine/physics/JointFrame.h"

#include <cmath>

namespace engine {

Vec3 AnyPerpendicular(const Vec3& direction) {
  // The helper must not be parallel to the direction, or the cross product vanishes: (1, 0, 0)
  // takes Up.
  const Vec3 helper = std::abs(direction.x) < 0.9f * glm::length(direction) ? Directions::Right : Directions::Up;
  return glm::normalize(glm::cross(direction, helper));
}

Quat FrameFromAxes(const Vec3& xAxis, const Vec3& yHint) {
  const Vec3 x = glm::length(xAxis) > kEpsilon ? glm::normalize(xAxis) : Directions::Right;
  Vec3 y = yHint - x * glm::dot(yHint, x);
  y = glm::length(y) > kEpsilon ? glm::normalize(y) : AnyPerpendicular(x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
}

}  // namespace engine
