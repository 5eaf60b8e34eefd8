#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of "radius" around "center"; the radius grows with the object's largest scale.
class SphereCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
  Vec3 ClosestPointOnShape(const Vec3& point, const Vec3& scale) const override;
  float Volume(const Vec3& scale) const override;

  static void Describe(TypeBuilder<SphereCollider>& type);

 private:
  float ScaledRadius(const Vec3& scale) const;

  float radius_ = 0.5f;
};

}  // namespace engine
