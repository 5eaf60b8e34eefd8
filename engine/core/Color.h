/*
 * Holds a colour as a small value type whose arithmetic works channel by channel on all four
 * floats, alpha included. The operators do not clamp, so sums and scaled colours can leave [0, 1];
 * Lerp, which is built on them, limits only its factor.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine {

// A colour as four floats (red, green, blue, alpha), each nominally in [0, 1].
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // Opaque by default, so Color() equals Black() but not Clear().
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr explicit Color(const Vec4& rgba) : r(rgba.x), g(rgba.y), b(rgba.z), a(rgba.w) {}

  constexpr Vec4 ToVec4() const { return {r, g, b, a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }

  // Linear blend, t clamped to [0, 1].
  static Color Lerp(const Color& from, const Color& to, float t);

  // Compares the floats exactly, so colours that differ only by rounding are unequal.
  friend constexpr bool operator==(const Color&, const Color&) = default;
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Scales alpha as well: White() * 0.5f is a half-transparent grey, not an opaque one.
  friend constexpr Color operator*(const Color& x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  // Alpha is subtracted too: White() - Black() is (1, 1, 1, 0).
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
};

}  // namespace engine
