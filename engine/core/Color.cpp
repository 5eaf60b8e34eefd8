/*
 * Blends all four channels, alpha included, with a clamped factor.
 */
#include "engine/core/Color.h"

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
  const float k = Clamp01(t);
  return from + (to - from) * k;
}

}  // namespace engine
