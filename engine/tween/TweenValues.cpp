/*
 * Turns a tween's given end into a start and a change when it starts, then gives the value at a
 * progress from those two, or swaps the ends. Linear kinds use plain vector arithmetic, rotations
 * a rotation vector. Until a start function has run, `change` still holds the end as given, which
 * is why EulerTarget has to come before StartRotation.
 */
#include "engine/tween/TweenValues.h"

#include <cmath>

namespace engine {
namespace {

// The rotation of `vector` (axis times angle in radians) applied before `rotation`.
Quat Turned(const Quat& rotation, const Vec3& vector) {
  const float angle = glm::length(vector);
  // A vector this short has no direction to divide out.
  if (angle < kEpsilon) return rotation;
  return glm::normalize(glm::angleAxis(angle, vector / angle) * rotation);
}

}  // namespace

void StartLinear(TweenRecord& record, const Vec4& current) {
  record.start = current;
  // Start 2 and absolute end 10 give a change of 8; relative, the 10 stays and the tween ends at
  // 12.
  if (!record.relative) record.change -= current;
}

void ReverseLinear(TweenRecord& record) {
  // Start moves first because it needs the old change: 2 and 8 become 10 and -8.
  record.start += record.change;
  record.change = -record.change;
}

Vec4 PackRotation(const Quat& rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }

Quat UnpackRotation(const Vec4& channels) { return Quat(channels.w, channels.x, channels.y, channels.z); }

void StartRotation(TweenRecord& record, const Quat& from, const Quat& to) {
  Quat delta = glm::normalize(to * glm::inverse(from));
  // A quaternion and its negative are the same rotation; flipping turns 270 degrees into 90 the
  // other way.
  if (delta.w < 0.0f) delta = -delta;
  // Rounding can lift w just above 1, where acos gives NaN.
  const float angle = 2.0f * std::acos(std::min(delta.w, 1.0f));
  const float sine = std::sqrt(std::max(0.0f, 1.0f - delta.w * delta.w));
  const Vec3 axis = sine < kEpsilon ? Vec3(0.0f) : Vec3(delta.x, delta.y, delta.z) / sine;
  record.start = PackRotation(from);
  record.change = Vec4(axis * angle, 0.0f);
}

void ReverseRotation(TweenRecord& record) {
  record.start = PackRotation(Turned(UnpackRotation(record.start), Vec3(record.change)));
  record.change = -record.change;
}

Quat RotationValue(const TweenRecord& record, float amount) {
  return Turned(UnpackRotation(record.start), Vec3(record.change) * amount);
}

Quat EulerTarget(const TweenRecord& record, const Quat& from) {
  const Vec3 given(record.change);
  return EulerRotation(record.relative ? EulerAngles(from) + given : given);
}

}  // namespace engine
