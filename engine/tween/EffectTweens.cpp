// Jumps, punches and shakes of transforms (formulas in docs/tweens.md).

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/TransformProperties.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/TweenValues.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using namespace tween_detail;

// Jumps keep the arc height in start.w and the number of jumps in change.w.
template <class Property>
constexpr TweenKind kJumpKind{
    // Turns the given end point into a distance from the current position, unless it is already
    // relative: from y = 2, an end of 5 becomes a change of 3. Both w values are carried over
    // because the step needs them.
    [](TweenRecord& record) {
      const Vec3 from = Property::Get(TransformOf(record));
      const Vec3 given(record.change);
      record.start = Vec4(from, record.start.w);
      record.change = Vec4(record.relative ? given : given - from, record.change.w);
    },
    [](TweenRecord& record, TweenStep step) {
      // The hops follow linear time while the ground line follows the eased amount, so easing does
      // not alter their rhythm. With 2 jumps, linear 0.75 gives arc 1.5 and within 0.5, the top of
      // the second hop.
      const float arc = step.linear * record.change.w;
      const float within = arc - std::floor(arc);
      Vec3 value = Vec3(record.start) + Vec3(record.change) * step.amount;
      // The parabola 4x(1 - x) peaks at 1 halfway, so start.w is the full height; at linear 1
      // `within` is 0 and the transform lands on the end point.
      value.y += 4.0f * record.start.w * within * (1.0f - within);
      Property::Set(TransformOf(record), value);
    },
    nullptr};

// Punches keep the number of half swings in start.w and the elasticity in change.w.
template <class Property>
constexpr TweenKind kPunchKind{
    // Only the rest value is read here; change keeps the punch vector as given.
    [](TweenRecord& record) { record.start = Vec4(Property::Get(TransformOf(record)), record.start.w); },
    [](TweenRecord& record, TweenStep step) {
      const float t = step.linear;
      // The factor 1 - t damps the swing to 0 at the end, so the property returns to its starting
      // value. Only linear time is used, so an ease has no effect.
      float swing = std::sin(kPi * record.start.w * t) * (1.0f - t);
      // Elasticity scales just the swings against the punch: at 0 the property never goes behind
      // its rest value, at 1 it swings back undiminished.
      if (swing < 0.0f) swing *= record.change.w;
      Property::Set(TransformOf(record), Vec3(record.start) + Vec3(record.change) * swing);
    },
    nullptr};

// A shake moves between random offsets (fading out towards the end) and ends at rest.
struct Shake final : TweenPayload {
  explicit Shake(Transform& shaken) : transform(&shaken) {}
  Transform* transform;
  // One entry per shake plus one, with zero at both ends so that the motion starts and finishes at
  // rest.
  std::vector<Vec3> offsets;
};

// Valid only for records of kShakeKind, whose target is the payload and not the transform.
Shake& ShakeOf(const TweenRecord& record) { return *static_cast<Shake*>(record.target); }

constexpr TweenKind kShakeKind{
    [](TweenRecord& record) {
      const Vec3 strength(record.change);
      const auto shakes = static_cast<int>(record.start.w);
      std::vector<Vec3>& offsets = ShakeOf(record).offsets;
      offsets.assign(static_cast<std::size_t>(shakes) + 1, Vec3(0.0f));
      for (int k = 1; k < shakes; ++k) {
        // With 4 shakes the inner offsets are scaled by 0.75, 0.5 and 0.25.
        const float fade = 1.0f - static_cast<float>(k) / static_cast<float>(shakes);
        offsets[static_cast<std::size_t>(k)] = Random::OnUnitSphere() * strength * fade;
      }
      record.start = Vec4(LocalPosition::Get(*ShakeOf(record).transform), record.start.w);
    },
    [](TweenRecord& record, TweenStep step) {
      const std::vector<Vec3>& offsets = ShakeOf(record).offsets;
      const float position = step.linear * static_cast<float>(offsets.size() - 1);
      // At linear 1 the position is the last index, which has no successor; the clamp uses the
      // last segment with `within` = 1 instead. With 5 offsets, linear 0.6 gives 2.4: segment 2,
      // 0.4 of the way.
      const std::size_t from = std::min(static_cast<std::size_t>(position), offsets.size() - 2);
      const float within = position - static_cast<float>(from);
      const Vec3 offset = offsets[from] + (offsets[from + 1] - offsets[from]) * within;
      LocalPosition::Set(*ShakeOf(record).transform, Vec3(record.start) + offset);
    },
    nullptr};

// How many swings or shakes `vibrato` a second make over `duration`, at least `least`.
float Count(int vibrato, float duration, float least) {
  // A vibrato of 10 over 0.25 seconds gives 2.5, rounded to 3; very short tweens fall back to
  // `least`.
  return std::max(least, std::round(static_cast<float>(vibrato) * duration));
}

Tween WithStartW(Tween tween, float value) {
  // Needs a live tween, and has to run before its start function, which reads or carries over
  // start.w.
  TweenRunner::Current().Find(tween).record->start.w = value;
  return tween;
}

template <class Property>
Tween JumpTween(Transform& transform, const Vec3& end, float height, int jumps, float duration) {
  const Tween tween = TransformTween(kJumpKind<Property>, transform,
                                     Vec4(end, static_cast<float>(std::max(jumps, 1))), duration);
  return WithStartW(tween, height);
}

template <class Property>
Tween PunchTween(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
  const Tween tween = TransformTween(kPunchKind<Property>, transform, Vec4(punch, Clamp01(elasticity)), duration);
  return WithStartW(tween, Count(vibrato, duration, 2.0f));
}

}  // namespace

namespace Tweens {

Tween Jump(Transform& transform, const Vec3& end, float height, int jumps, float duration) {
  return JumpTween<WorldPosition>(transform, end, height, jumps, duration);
}

Tween LocalJump(Transform& transform, const Vec3& end, float height, int jumps, float duration) {
  return JumpTween<LocalPosition>(transform, end, height, jumps, duration);
}

Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
  return PunchTween<LocalScale>(transform, punch, duration, vibrato, elasticity);
}

Tween PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato, float elasticity) {
  return PunchTween<LocalPosition>(transform, punch, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato) {
  auto shake = std::make_unique<Shake>(transform);
  const Tween tween = TransformTween(kShakeKind, transform, shake.get(), Vec4(strength, 0.0f), duration);
  // The record already holds the raw pointer; moving the unique_ptr leaves the payload at the same
  // address and lets the tween's extras own it.
  TweenRunner::Current().Find(tween).control->Extras().payload = std::move(shake);
  return WithStartW(tween, Count(vibrato, duration, 2.0f));
}

Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato) {
  return ShakePosition(transform, duration, Vec3(strength), vibrato);
}

}  // namespace Tweens
}  // namespace engine
