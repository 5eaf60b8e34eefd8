/*
 * Computes a note's level from the time alone, without stored state, so times may be asked for in
 * any order.
 */
#include "engine/audio/Envelope.h"

#include <algorithm>

#include "engine/core/Codec.h"

namespace engine {
namespace {

float Fall(float from, float to, float progress) {
  const float remaining = 1.0f - std::clamp(progress, 0.0f, 1.0f);
  // Halfway from 1 to 0 this gives 0.5^3 = 0.125.
  return to + (from - to) * remaining * remaining * remaining;
}

float HeldLevel(const Envelope& envelope, float time) {
  // An attack of 0 skips this branch, and with it the division.
  if (time < envelope.attack) return time / envelope.attack;
  const float sinceAttack = time - envelope.attack;
  if (sinceAttack < envelope.decay) return Fall(1.0f, envelope.sustain, sinceAttack / envelope.decay);
  return envelope.sustain;
}

}  // namespace

float Envelope::Level(float time, float gate) const {
  if (time < 0.0f) return 0.0f;
  if (time < gate) return HeldLevel(*this, time);
  if (release <= 0.0f) return 0.0f;
  // Starts from the level reached at the gate, so a note let go during its attack or decay fades
  // without a jump.
  return Fall(HeldLevel(*this, gate), 0.0f, (time - gate) / release);
}

void Envelope::Describe(TypeBuilder<Envelope>& type) {
  type.Field("attack", &Envelope::attack)
      .Field("decay", &Envelope::decay)
      .Field("sustain", &Envelope::sustain)
      .Field("release", &Envelope::release);
}

}  // namespace engine
