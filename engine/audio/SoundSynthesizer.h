#pragma once

#include "engine/audio/SampleBuffer.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

// Makes the samples of a recipe: mono, 44.1 kHz. Layers are rendered note by note (each note's
// oscillator starts at phase 0, so every hit sounds alike), filtered, summed, folded round for
// loops and scaled to `peak`. Throws std::invalid_argument for a recipe that cannot be played,
// naming the layer.
SampleBuffer Synthesize(const SoundRecipe& recipe);

}  // namespace engine
