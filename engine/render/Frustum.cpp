#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& worldToClip) {
  // Each plane is the last row of the matrix plus or minus one of the others.
  const Mat4 rows = glm::transpose(worldToClip);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[static_cast<std::size_t>(axis * 2)] = rows[3] + rows[axis];
    planes_[static_cast<std::size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
  }
  for (Vec4& plane : planes_) plane /= glm::length(Vec3(plane));
}

bool Frustum::Intersects(const Bounds& bounds) const {
  for (const Vec4& plane : planes_) {
    const Vec3 normal(plane);
    // The distance of the box's farthest corner along the normal.
    const float reach = glm::dot(glm::abs(normal), bounds.extents);
    if (glm::dot(normal, bounds.center) + plane.w + reach < 0.0f) return false;
  }
  return true;
}

bool Frustum::Contains(const Vec3& point) const {
  for (const Vec4& plane : planes_) {
    if (glm::dot(Vec3(plane), point) + plane.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine
