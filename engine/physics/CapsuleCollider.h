#pragma once

#include "engine/core/Enum.h"
#include "engine/physics/Collider.h"

namespace engine {

// The local axis a capsule lies along.
enum class CapsuleDirection { X, Y, Z };
IRONCOURSE_ENUM(CapsuleDirection, X, Y, Z);

// A capsule around "center": "height" from end to end (caps included) along "direction" (X, Y
// or Z, or 0, 1, 2), "radius" across. The height grows with the scale along the axis, the radius
// with the larger of the other two.
class CapsuleCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  CapsuleDirection Direction() const { return direction_; }
  void SetDirection(CapsuleDirection direction);

  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  Vec3 ClosestPointOnShape(const Vec3& point, const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;

  static void Describe(TypeBuilder<CapsuleCollider>& type);

 private:
  struct Dimensions {
    int axis;
    float radius;
    // Between the centres of the two caps.
    float cylinder;
  };
  Dimensions Scaled(const Vec3& scale) const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
