#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box: centre and half size. Renderers report their world bounds with it.
struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};

  Bounds() = default;
  Bounds(const Vec3& middle, const Vec3& size) : center(middle), extents(size * 0.5f) {}

  Vec3 Size() const { return extents * 2.0f; }
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  void SetMinMax(const Vec3& min, const Vec3& max);
  // Grows the box to hold `point` (or `other`).
  void Encapsulate(const Vec3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const Vec3& point) const;
  // The box around this one after `matrix` (a point transform) is applied to its corners.
  Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace engine
