#pragma once

namespace engine {

template <class C>
class TypeBuilder;

// A slow periodic wobble of a note, from the note's start: `rate` cycles a second, `depth` how
// far. As vibrato it bends the pitch up and down by `depth` semitones; as tremolo it dips the
// level by up to `depth` (0..1) of itself, starting at full level. A depth of 0 leaves it out.
struct Modulation {
  float rate = 5.0f;   // Hz
  float depth = 0.0f;  // semitones (vibrato) or a share of the level (tremolo)

  // The pitch factor of vibrato `time` seconds into the note.
  float PitchFactor(float time) const;
  // The level factor of tremolo `time` seconds into the note.
  float LevelFactor(float time) const;

  static void Describe(TypeBuilder<Modulation>& type);
};

}  // namespace engine
