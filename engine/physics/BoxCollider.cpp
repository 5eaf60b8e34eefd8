/*
 * Derives a box's Bullet shape, nearest point and volume from one set of scaled half extents, so
 * that the three agree on its dimensions.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"

namespace engine {

IRONCOURSE_TYPE(BoxCollider, Collider);

namespace {

// Bullet's usual margin, kept well inside small boxes.
constexpr float kBoxMargin = 0.04f;

}  // namespace

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  ShapeChanged();
}

Vec3 BoxCollider::HalfExtents(const Vec3& scale) const {
  // A negative size counts by its magnitude and a zero one is raised to the minimum: size (2, -4,
  // 0) at scale 1 gives (1, 2, 0.001).
  return glm::max(glm::abs(size_) * scale * 0.5f, Vec3(kSmallestExtent));
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
  const Vec3 half = HalfExtents(scale);
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  // The thinnest side decides the margin once a fifth of its half extent is below 0.04: a half
  // extent of 0.1 gives 0.02.
  box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

Vec3 BoxCollider::ClosestPointOnShape(const Vec3& point, const Vec3& scale) const {
  const Vec3 half = HalfExtents(scale);
  return glm::clamp(point, -half, half);
}

float BoxCollider::Volume(const Vec3& scale) const {
  const Vec3 half = HalfExtents(scale);
  return 8.0f * half.x * half.y * half.z;
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) { type.Field("size", &BoxCollider::size_); }

}  // namespace engine
