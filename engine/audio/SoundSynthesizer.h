#pragma once

#include <cstddef>
#include <optional>
#include <stop_token>
#include <vector>

#include "engine/audio/SampleBuffer.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {

// Synthesised sounds are mono at this rate.
inline constexpr int kSynthesisSampleRate = 44100;

// One note of a layer, in seconds, with the frequencies it sounds (several for a chord).
struct PlannedNote {
  float start = 0.0f;
  float gate = 0.0f;
  std::vector<float> frequencies;
};

// A recipe checked and laid out: its notes and its exact length are known, its samples not yet
// made. Cheap to make (no sample is computed), so a clip knows its length at load time.
struct SoundPlan {
  SoundRecipe recipe;
  std::vector<std::vector<PlannedNote>> notes;  // per layer
  std::vector<float> layerEnds;                 // seconds: where each layer's last tail ends
  std::size_t frames = 0;                       // of the finished sound
  std::size_t renderedFrames = 0;               // before a loop folds its tails round
};

// Checks a recipe and lays out its notes. Throws std::invalid_argument for a recipe that cannot be
// played, naming the layer.
SoundPlan PlanSound(const SoundRecipe& recipe);

// Makes the samples of a plan: mono, 44.1 kHz, exactly `plan.frames` of them. Layers are rendered
// note by note (each note's oscillator starts at phase 0, so every hit sounds alike), filtered,
// summed, folded round for loops and scaled to `peak`; the result depends on the plan alone.
// Gives up (nothing) between notes and layers once `stop` is requested.
std::optional<SampleBuffer> RenderSound(const SoundPlan& plan, const std::stop_token& stop = {});

// PlanSound, then RenderSound.
SampleBuffer Synthesize(const SoundRecipe& recipe);

}  // namespace engine
