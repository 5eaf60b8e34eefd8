/*
 * Computes a track's value at a given time from its sorted keys, either along a straight line or
 * along a cubic curve shaped by the neighbouring keys.
 */
#include "engine/anim/AnimationTrack.h"

#include <algorithm>

#include "engine/core/Codec.h"

namespace engine {
namespace {

// Slope at key i of a Catmull-Rom curve; flat at both ends.
Vec3 Slope(const std::vector<Keyframe>& keys, std::size_t i) {
  if (i == 0 || i + 1 >= keys.size()) return Vec3(0.0f);
  const float span = keys[i + 1].time - keys[i - 1].time;
  return span > 0.0f ? (keys[i + 1].value - keys[i - 1].value) / span : Vec3(0.0f);
}

// The slopes are in value per second, so they are scaled by the span to fit s, which runs from 0
// to 1. With flat slopes, values 0 and 10 give 1.5625 at s = 0.25, where a straight line gives
// 2.5.
Vec3 Hermite(const Keyframe& a, const Keyframe& b, const Vec3& slopeA, const Vec3& slopeB, float s) {
  const float span = b.time - a.time;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * span * slopeA +
         (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * span * slopeB;
}

}  // namespace

Vec3 AnimationTrack::Evaluate(float time) const {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave a time strictly between the first and last key, so both neighbours
  // exist. Of several keys at the same time, the search passes them all, which keeps b.time above
  // a.time in the division.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
  const auto next = static_cast<std::size_t>(after - keys.begin());
  const Keyframe& a = keys[next - 1];
  const Keyframe& b = keys[next];
  const float s = (time - a.time) / (b.time - a.time);
  if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;
  return Hermite(a, b, Slope(keys, next - 1), Slope(keys, next), s);
}

void Keyframe::Describe(TypeBuilder<Keyframe>& type) {
  type.Field("time", &Keyframe::time).Field("value", &Keyframe::value);
}

void AnimationTrack::Describe(TypeBuilder<AnimationTrack>& type) {
  type.Field("path", &AnimationTrack::path)
      .Field("property", &AnimationTrack::property)
      .Field("interpolation", &AnimationTrack::interpolation)
      .Field("keys", &AnimationTrack::keys);
}

}  // namespace engine
