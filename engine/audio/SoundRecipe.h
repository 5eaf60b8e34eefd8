#pragma once

#include <string>
#include <vector>

#include "engine/audio/Envelope.h"
#include "engine/audio/Modulation.h"
#include "engine/core/Enum.h"

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
IRONCOURSE_ENUM(Waveform, Sine, Square, Saw, Triangle, Noise)

// One voice of a synthesised sound: an oscillator shaped by an envelope, swept in pitch and
// filtered. Without `notes` it sounds once, `duration` seconds from `start`; with `notes` it
// plays a sequence on the recipe's beat grid (see NoteSequence.h).
struct SoundLayer {
  Waveform wave = Waveform::Sine;
  float frequency = 440.0f;  // Hz; single tones and the "x" hits of a sequence
  float volume = 1.0f;
  float start = 0.0f;     // seconds
  float duration = 0.0f;  // seconds the tone is held; 0: until the recipe's length
  Envelope envelope;
  // The pitch glides (exponentially) to `sweep` times its start over `sweepTime` seconds of each
  // note (0: over the held part of the note).
  float sweep = 1.0f;
  float sweepTime = 0.0f;
  // Resonance-free 12 dB/octave filters; 0 leaves them out. The low-pass cutoff glides to
  // `lowPassTo` (0: stays) over the layer.
  float lowPass = 0.0f;
  float lowPassTo = 0.0f;
  float highPass = 0.0f;
  // Each note's wobble from its start: of its pitch (depth in semitones) and of its level.
  Modulation vibrato;
  Modulation tremolo;
  std::string notes;
  float step = 1.0f;  // beats per token of `notes`

  static void Describe(TypeBuilder<SoundLayer>& type);
};

// A sound made from layers at load time, so the game ships no binary sound files. The same
// recipe always gives the same samples (noise comes from `seed`).
struct SoundRecipe {
  float length = 0.0f;   // seconds; 0: as long as the layers sound
  float tempo = 120.0f;  // beats per minute, for note sequences
  float beats = 0.0f;    // when set, the length is this many beats
  // For music loops: what sounds past the end (release tails) wraps round to the start, so the
  // loop joins without a click.
  bool loop = false;
  float peak = 0.0f;  // when set, the sound is scaled so its loudest sample has this level
  int seed = 1;
  std::vector<SoundLayer> layers;

  static void Describe(TypeBuilder<SoundRecipe>& type);
};

}  // namespace engine
