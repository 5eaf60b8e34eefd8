/*
 * Derives a ball's shape, volume and closest point from one scaled radius, so that the three agree
 * on its size.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

IRONCOURSE_TYPE(SphereCollider, Collider);

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

// A radius of 0.5 at scale (1, 3, 2) becomes 1.5; the result never drops below kSmallestExtent.
float SphereCollider::ScaledRadius(const Vec3& scale) const {
  return std::max(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}), kSmallestExtent);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
  return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

Vec3 SphereCollider::ClosestPointOnShape(const Vec3& point, const Vec3& scale) const {
  const float radius = ScaledRadius(scale);
  const float distance = glm::length(point);
  // Points inside are their own closest point. Outside, the point is pulled back along its line to
  // the centre: (3, 0, 0) with radius 1.5 gives (1.5, 0, 0).
  return distance <= radius ? point : point * (radius / distance);
}

float SphereCollider::Volume(const Vec3& scale) const {
  const float radius = ScaledRadius(scale);
  return 4.0f / 3.0f * kPi * radius * radius * radius;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) { type.Field("radius", &SphereCollider::radius_); }

}  // namespace engine
