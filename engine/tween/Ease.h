#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Enum.h"

namespace engine {

// The standard easing family: each curve maps a tween's linear time t in [0, 1] to its progress
// (0 at the start, 1 at the end; back and elastic curves overshoot in between). `Custom` is what a
// tween with its own curve (Tween::SetEase(EaseCurve)) reports; data cannot name it.
enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Custom,
};

IRONCOURSE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
                InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
                OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce,
                OutBounce, InOutBounce)

// A tween's own easing curve, from linear time to progress.
using EaseCurve = std::function<float(float)>;

// The progress of `ease` at linear time `t` (formulas in docs/tweens.md). `Custom` reads as linear.
float EaseValue(Ease ease, float t);

}  // namespace engine
