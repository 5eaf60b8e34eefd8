#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurves.h"

namespace engine {

// Looks up the curve once per call, then evaluates it.
float EaseValue(Ease ease, float t) {
  return WithEase(ease, [t]<Ease kEase>() { return EaseAt<kEase>(t); });
}

}  // namespace engine
