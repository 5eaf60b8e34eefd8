/*
 * Turns the time since a note's start into a factor for its pitch or its level, without stored
 * state.
 */
#include "engine/audio/Modulation.h"

#include <cmath>
#include <numbers>

#include "engine/core/Codec.h"

namespace engine {

float Modulation::PitchFactor(float time) const {
  if (depth == 0.0f) return 1.0f;
  // In octaves: a depth of 12 at the sine's peak gives a bend of 1, a factor of 2.
  const float bend = depth / 12.0f * std::sin(2.0f * std::numbers::pi_v<float> * rate * time);
  return std::exp2(bend);
}

float Modulation::LevelFactor(float time) const {
  if (depth == 0.0f) return 1.0f;
  return 1.0f - depth * 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * rate * time));
}

void Modulation::Describe(TypeBuilder<Modulation>& type) {
  type.Field("rate", &Modulation::rate).Field("depth", &Modulation::depth);
}

}  // namespace engine
