#pragma once

// Conversions between the engine's math and Bullet's. Both use the same axes and units, so a
// vector or rotation crosses over unchanged.

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

namespace engine {

// A rigid placement: where something is and how it is turned, without scale.
struct Pose {
  Vec3 position{0.0f};
  Quat rotation = kIdentityRotation;
};

inline btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }
inline Pose FromBullet(const btTransform& transform) {
  return {FromBullet(transform.getOrigin()), FromBullet(transform.getRotation())};
}

}  // namespace engine
