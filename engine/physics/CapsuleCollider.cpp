/*
 * Converts a capsule's radius, height and direction into scaled dimensions, from which its Bullet
 * shape, nearest point and volume are computed. Setters store the value and call ShapeChanged, so
 * a collider already in the physics world is refreshed. The direction's enum value doubles as a
 * vector index, so X, Y and Z must stay 0, 1 and 2.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/core/TypeRegistry.h"

namespace engine {

IRONCOURSE_TYPE(CapsuleCollider, Collider);

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
  direction_ = direction;
  ShapeChanged();
}

CapsuleCollider::Dimensions CapsuleCollider::Scaled(const Vec3& scale) const {
  const int axis = static_cast<int>(direction_);
  // The modulo picks the two axes across the capsule: for Y (1) they are 2 and 0.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = std::max(std::abs(radius_) * across, kSmallestExtent);
  const float height = std::abs(height_) * scale[axis];
  // The height includes both caps, so two radii come off: radius 0.5 and height 2 leave 1, while a
  // height below the diameter leaves 0, a sphere.
  return {axis, radius, std::max(height - 2.0f * radius, 0.0f)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
  const Dimensions d = Scaled(scale);
  switch (direction_) {
    case CapsuleDirection::X:
      return std::make_unique<btCapsuleShapeX>(d.radius, d.cylinder);
    case CapsuleDirection::Z:
      return std::make_unique<btCapsuleShapeZ>(d.radius, d.cylinder);
    case CapsuleDirection::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(d.radius, d.cylinder);
}

Vec3 CapsuleCollider::ClosestPointOnShape(const Vec3& point, const Vec3& scale) const {
  const Dimensions d = Scaled(scale);
  Vec3 spine{0.0f};
  spine[d.axis] = std::clamp(point[d.axis], -0.5f * d.cylinder, 0.5f * d.cylinder);
  const Vec3 out = point - spine;
  const float distance = glm::length(out);
  // The division is reached only when the distance exceeds the radius, which is above zero, so a
  // point on the spine never divides by zero.
  return distance <= d.radius ? point : spine + out * (d.radius / distance);
}

float CapsuleCollider::Volume(const Vec3& scale) const {
  const Dimensions d = Scaled(scale);
  return kPi * d.radius * d.radius * (d.cylinder + 4.0f / 3.0f * d.radius);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
  type.Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace engine
