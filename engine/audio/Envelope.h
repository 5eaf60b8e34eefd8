#pragma once

namespace engine {

template <class C>
class TypeBuilder;

// The loudness contour of one note: attack (rise from 0 to 1), decay (fall to the sustain
// level), sustain while the note is held, release (fall to 0 after it is let go). Decay and
// release fall along (1 - x)^3, close to the exponential fade of a struck or plucked sound.
struct Envelope {
  float attack = 0.005f;  // seconds
  float decay = 0.0f;     // seconds
  float sustain = 1.0f;   // level, 0..1
  float release = 0.02f;  // seconds

  // The level `time` seconds after the note started, for a note held `gate` seconds.
  float Level(float time, float gate) const;
  // Seconds from the note's start until it falls silent.
  float Tail(float gate) const { return gate + release; }

  static void Describe(TypeBuilder<Envelope>& type);
};

}  // namespace engine
