/*
 * Builds, decomposes and compares rotations for the engine's axes, and supplies scalar and vector
 * helpers for blending, wrapping and stepping. Angles cross the interface in degrees and become
 * radians only around trigonometric calls. Near-zero vectors are caught before any division by
 * their length.
 */
#include "engine/core/Math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Brings an angle into [0, 360): 450 gives 90, and -90 stays -90 after fmod, then becomes 270.
float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a tiny negative number lands on 360 after the correction above.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat EulerRotation(const Vec3& degrees) {
  const Quat aboutX = glm::angleAxis(degrees.x * kDegToRad, Directions::Right);
  const Quat aboutY = glm::angleAxis(degrees.y * kDegToRad, Directions::Up);
  const Quat aboutZ = glm::angleAxis(degrees.z * kDegToRad, Directions::Forward);
  // The rightmost factor acts first, which gives the order Z, X, Y; EulerAngles relies on this
  // same product.
  return aboutY * aboutX * aboutZ;
}

Vec3 EulerAngles(const Quat& rotation) {
  // With M = Ry * Rx * Rz: M[row 1][col 2] = -sin(x); glm indexes columns first.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can push the entry just past 1, where asin would return NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Both atan2 calls take terms scaled by cos(x), which cancels in the ratio but vanishes near 90
  // degrees. The limit is passed at about 89.2 degrees.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: Y and Z turn about the same axis, so Z is taken as 0.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  const float length = glm::length(axis);
  if (length < kEpsilon) return kIdentityRotation;
  return glm::angleAxis(degrees * kDegToRad, axis / length);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float length = glm::length(forward);
  if (length < kEpsilon) return kIdentityRotation;
  const Vec3 f = forward / length;
  // The operand order sets the handedness: Up cross Forward gives Right.
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < kEpsilon) {
    // `up` is parallel to `forward`: any right vector perpendicular to forward will do.
    r = glm::cross(std::abs(f.y) < 0.9f ? Directions::Up : Directions::Right, f);
  }
  // The cross product's length depends on the angle between its inputs, so it needs scaling; u is
  // then already of unit length.
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const float lengths = glm::length(from) * glm::length(to);
  if (lengths < kEpsilon) return kIdentityRotation;
  const Vec3 a = glm::normalize(from);
  const Vec3 b = glm::normalize(to);
  const float cosine = glm::dot(a, b);
  // Opposite directions have no unique axis, so this makes a half turn about one perpendicular to
  // `a`. If `a` lies along X, the first cross product is zero and Up replaces Right.
  if (cosine < -0.99999f) {
    Vec3 axis = glm::cross(Directions::Right, a);
    if (glm::length(axis) < kEpsilon) axis = glm::cross(Directions::Up, a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::rotation(a, b);
}

float AngleBetween(const Quat& a, const Quat& b) {
  // A quaternion and its negation are the same rotation, hence the absolute value.
  const float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // The dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90. Differences
  // below about half a degree come back as 0.
  return dot > 1.0f - kEpsilon ? 0.0f : 2.0f * std::acos(dot) * kRadToDeg;
}

float AngleBetween(const Vec3& from, const Vec3& to) {
  const float lengths = glm::length(from) * glm::length(to);
  if (lengths < kEpsilon) return 0.0f;
  return std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * kRadToDeg;
}

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Works for descending ranges too: from 10 to 0, the value 2.5 gives 0.75.
float InverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
  // below.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Repeat(float value, float length) {
  // floor rounds down, so negatives wrap upwards: -30 with length 360 gives 330. `length` must be
  // above zero.
  return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself prevents overshoot and lands on it exactly.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance < kEpsilon) return target;
  return current + delta / distance * maxDistance;
}

bool Approximately(float a, float b) {
  // The tolerance is relative above magnitude 1 and fixed at 1e-6 below it: around 1000 it is
  // 0.001.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace engine
