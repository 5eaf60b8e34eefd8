/*
 * Grows, tests and transforms axis-aligned boxes; both Encapsulate overloads work on corners and
 * let SetMinMax turn them back into centre and half size.
 */
#include "engine/core/Bounds.h"

namespace engine {

void Bounds::SetMinMax(const Vec3& min, const Vec3& max) {
  center = (min + max) * 0.5f;
  extents = (max - min) * 0.5f;
}

// A default box is a point at the origin, so growing one keeps the origin inside too.
void Bounds::Encapsulate(const Vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max())); }

bool Bounds::Contains(const Vec3& point) const {
  const Vec3 offset = glm::abs(point - center);
  return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  // The new half size is the old one through the absolute values of the linear part.
  const Vec3 middle = Vec3(matrix * Vec4(center, 1.0f));
  Vec3 half{0.0f};
  for (int row = 0; row < 3; ++row) {
    // GLM indexes the column first. A quarter turn about z makes extents (2, 1, 1) into (1, 2, 1).
    for (int column = 0; column < 3; ++column) half[row] += std::abs(matrix[column][row]) * extents[column];
  }
  Bounds result;
  result.center = middle;
  result.extents = half;
  return result;
}

}  // namespace engine
