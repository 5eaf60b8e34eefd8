#pragma once

// How the kinds of tweens keep their values in a record's two vectors (not for game code).
//
// Linear values (floats, vectors, colours): `start` is the start value, `change` the change to
// the end, and the value at progress p is start + change * p. Rotations: `start` is the start
// rotation as (x, y, z, w) and `change` the rotation vector (axis times angle in radians) from
// the start to the end, taken the shortest way; the value at p turns the start by p times it.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

template <class T>
struct TweenChannels;

template <>
struct TweenChannels<float> {
  static Vec4 Pack(float value) { return {value, 0.0f, 0.0f, 0.0f}; }
  static float Unpack(const Vec4& channels) { return channels.x; }
};
template <>
struct TweenChannels<Vec2> {
  static Vec4 Pack(const Vec2& value) { return {value, 0.0f, 0.0f}; }
  static Vec2 Unpack(const Vec4& channels) { return Vec2(channels); }
};
template <>
struct TweenChannels<Vec3> {
  static Vec4 Pack(const Vec3& value) { return {value, 0.0f}; }
  static Vec3 Unpack(const Vec4& channels) { return Vec3(channels); }
};
template <>
struct TweenChannels<Color> {
  static Vec4 Pack(const Color& value) { return value.ToVec4(); }
  static Color Unpack(const Vec4& channels) { return Color(channels); }
};

// `current` becomes the start; the end as given (absolute, or relative to the start) the change.
void StartLinear(TweenRecord& record, const Vec4& current);
void ReverseLinear(TweenRecord& record);
inline Vec4 LinearValue(const TweenRecord& record, float amount) { return record.start + record.change * amount; }

Vec4 PackRotation(const Quat& rotation);
Quat UnpackRotation(const Vec4& channels);
// From `from` to `to` the shortest way.
void StartRotation(TweenRecord& record, const Quat& from, const Quat& to);
void ReverseRotation(TweenRecord& record);
Quat RotationValue(const TweenRecord& record, float amount);
// The end of a rotation tween to Euler angles: the angles themselves, or added to the start's.
Quat EulerTarget(const TweenRecord& record, const Quat& from);

}  // namespace engine
