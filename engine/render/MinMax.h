#pragma once

#include "engine/core/Codec.h"
#include "engine/core/Color.h"

namespace engine {

// A value drawn anew for every particle, uniformly between two bounds (equal bounds: a constant).
// Data: a number, or [min, max].
struct MinMaxFloat {
  float min = 0.0f;
  float max = 0.0f;

  MinMaxFloat() = default;
  MinMaxFloat(float value)
      : min(value), max(value) {}  // NOLINT(google-explicit-constructor): a constant reads naturally
  MinMaxFloat(float low, float high) : min(low), max(high) {}

  float At(float t) const { return LerpUnclamped(min, max, t); }
};

// A colour drawn between two colours (blended by one random number). Data: a colour, or
// {"min": colour, "max": colour}.
struct MinMaxColor {
  Color min = Color::White();
  Color max = Color::White();

  MinMaxColor() = default;
  MinMaxColor(const Color& color) : min(color), max(color) {}  // NOLINT(google-explicit-constructor)
  MinMaxColor(const Color& low, const Color& high) : min(low), max(high) {}

  Color At(float t) const { return Color::Lerp(min, max, t); }
};

template <>
struct Codec<MinMaxFloat> : PlainCopy<MinMaxFloat> {
  static void Read(MinMaxFloat& value, const Json& json, ReadContext& context);
  static Json Write(const MinMaxFloat& value);
  static Json Schema() { return "number or [min, max]"; }
};

template <>
struct Codec<MinMaxColor> : PlainCopy<MinMaxColor> {
  static void Read(MinMaxColor& value, const Json& json, ReadContext& context);
  static Json Write(const MinMaxColor& value);
  static Json Schema() { return "colour or [min, max]"; }
};

}  // namespace engine
