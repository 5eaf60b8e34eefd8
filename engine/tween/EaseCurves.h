/*
 * Computes easing progress from linear time, with the curve as a template argument. EaseAt selects
 * a formula from the ease_curves helpers while compiling, and WithEase bridges from a run-time
 * Ease by indexing a table with one entry per enumerator. That table is built from the enum's
 * order, so the enum and kEaseCount have to stay in step.
 */
#pragma once

// The formulas of the easing family, inline, so that a loop that knows its curve when compiling
// (the tween runner's short way, a hand-written loop) pays only for the arithmetic. Formulas in
// docs/tweens.md; EaseValue (Ease.h) picks one at run time.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace ease_curves {

// Sets how far the back curves overshoot: InBack(0.5) is 0.25 * (1.35079 - 1.70158), about -0.088.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// The elastic curves multiply this by 10t, so one full swing takes 0.3 of the tween; the in-out
// version uses 20t, giving 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

template <int kExponent>
inline float Power(float t) {
  float value = 1.0f;
  for (int i = 0; i < kExponent; ++i) value *= t;
  return value;
}

template <int kExponent>
inline float InPower(float t) {
  return Power<kExponent>(t);
}
template <int kExponent>
inline float OutPower(float t) {
  return 1.0f - Power<kExponent>(1.0f - t);
}
template <int kExponent>
inline float InOutPower(float t) {
  // The factor 2^(n-1) makes the halves meet at 0.5: for a cubic, 4 * 0.125 = 0.5 from the left
  // and 1 - 1/2 from the right.
  return t < 0.5f ? Power<kExponent - 1>(2.0f) * Power<kExponent>(t) : 1.0f - Power<kExponent>(2.0f - 2.0f * t) / 2.0f;
}

// Four parabolas of equal curvature that each reach 1 where the next begins, since n is d squared.
// The added constants are the low points between bounces: at t = 0.5 the second arc gives 0.75 +
// 0.0156, about 0.766.
inline float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The exponential never reaches 0 by itself (2^-10 is about 0.001 at t = 0), so the start is
// pinned; OutExpo pins its end for the same reason.
inline float InExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
inline float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
inline float InOutExpo(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

// The max keeps a slightly negative rounding result, or a t just past 1, from turning the square
// root into NaN.
inline float InCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
inline float OutCirc(float t) { return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f))); }
inline float InOutCirc(float t) {
  return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                  : (std::sqrt(std::max(0.0f, 1.0f - Power<2>(2.0f - 2.0f * t))) + 1.0f) / 2.0f;
}

inline float InElastic(float t) {
  // Without this the curve would start at about -0.0005 instead of 0, a visible offset on large
  // changes.
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
}
inline float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
}
inline float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  // At t = 0.5 the wave is sin(-90 degrees) = -1, and both branches below then give 0.5, so the
  // halves join.
  const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
  return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f : std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

inline float InBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
// InBack mirrored, 1 - InBack(1 - t), written out with u running from -1 to 0.
inline float OutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
}
inline float InOutBack(float t) {
  if (t < 0.5f) return (4.0f * t * t * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f;
  const float u = 2.0f * t - 2.0f;
  return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

}  // namespace ease_curves

// The progress of `kEase` at linear time `t`. `Custom` reads as linear.
template <Ease kEase>
inline float EaseAt(float t) {
  using namespace ease_curves;
  // kEase is a constant here, so the choice can be settled while compiling and need not cost a
  // branch per value.
  switch (kEase) {
    case Ease::Linear:
    case Ease::Custom:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return InPower<2>(t);
    case Ease::OutQuad:
      return OutPower<2>(t);
    case Ease::InOutQuad:
      return InOutPower<2>(t);
    case Ease::InCubic:
      return InPower<3>(t);
    case Ease::OutCubic:
      return OutPower<3>(t);
    case Ease::InOutCubic:
      return InOutPower<3>(t);
    case Ease::InQuart:
      return InPower<4>(t);
    case Ease::OutQuart:
      return OutPower<4>(t);
    case Ease::InOutQuart:
      return InOutPower<4>(t);
    case Ease::InQuint:
      return InPower<5>(t);
    case Ease::OutQuint:
      return OutPower<5>(t);
    case Ease::InOutQuint:
      return InOutPower<5>(t);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return OutExpo(t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return OutCirc(t);
    case Ease::InOutCirc:
      return InOutCirc(t);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOutElastic(t);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return OutBack(t);
    case Ease::InOutBack:
      return InOutBack(t);
    case Ease::InBounce:
      // OutBounce run backwards and flipped, which puts the small bounces first.
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

namespace ease_curves {

// Counts the enumerators only while Custom stays last and the values run from 0 without gaps.
inline constexpr std::size_t kEaseCount = static_cast<std::size_t>(Ease::Custom) + 1;

template <class Visitor, std::size_t... kIndex>
decltype(auto) Dispatch(Ease ease, Visitor& visit, std::index_sequence<kIndex...> /*eases*/) {
  using Result = decltype(visit.template operator()<Ease::Linear>());
  using Entry = Result (*)(Visitor&);
  // Entry i calls the visitor with the ease of value i. All entries share the result type of the
  // Linear call, so a visitor's result must convert to that type for every ease.
  static constexpr Entry kEntries[] = {
      [](Visitor& v) -> Result { return v.template operator()<static_cast<Ease>(kIndex)>(); }...};
  // The index is not range-checked: `ease` must be a declared enumerator.
  return kEntries[static_cast<std::size_t>(ease)](visit);
}

}  // namespace ease_curves

// Calls `visit.template operator()<kEase>()` with the ease given at run time as a constant: one
// call through a table, and inside it a loop over many tweens of that curve has it compiled in.
template <class Visitor>
decltype(auto) WithEase(Ease ease, Visitor&& visit) {
  return ease_curves::Dispatch(ease, visit, std::make_index_sequence<ease_curves::kEaseCount>{});
}

}  // namespace engine
