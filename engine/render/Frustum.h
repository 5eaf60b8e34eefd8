#pragma once

#include <array>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

// The six planes of a camera's view volume, normals pointing inwards.
class Frustum {
 public:
  Frustum() = default;
  // From the matrix that takes world points to clip space.
  explicit Frustum(const Mat4& worldToClip);

  // Whether some of the box may be inside (boxes near corners can pass while outside).
  bool Intersects(const Bounds& bounds) const;
  bool Contains(const Vec3& point) const;

 private:
  std::array<Vec4, 6> planes_{};
};

}  // namespace engine
