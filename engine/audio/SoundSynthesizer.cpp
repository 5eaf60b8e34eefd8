/*
 * Turns a recipe into mono samples in two stages. PlanSound does the checking: it works out the
 * declared length, lays each layer out as timed notes and finds where their tails end, which gives
 * the buffer sizes. RenderSound repeats none of those checks: it renders each layer into a scratch
 * buffer, filters it there and adds it to the sum, then folds or cuts the sum to length and scales
 * it. Notes and layer ends are matched to the recipe's layers by index, so the three lists must
 * stay in step.
 */
#include "engine/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/BiquadFilter.h"
#include "engine/audio/NoteSequence.h"
#include "engine/audio/Oscillator.h"

namespace engine {
namespace {

constexpr int kSampleRate = kSynthesisSampleRate;
constexpr float kLongestSound = 120.0f;  // seconds; longer recipes are data mistakes
constexpr int kFilterUpdateInterval = 32;

[[noreturn]] void Reject(std::size_t layer, const std::string& problem) {
  throw std::invalid_argument("layers[" + std::to_string(layer) + "]: " + problem);
}

// RenderTone and Filter use these values without looking at them again. `sweep` goes through
// std::log, so it must be above 0; a cutoff of 0 passes because it switches the filter off.
void CheckLayer(const SoundLayer& layer, std::size_t index) {
  const Envelope& envelope = layer.envelope;
  if (envelope.attack < 0.0f || envelope.decay < 0.0f || envelope.release < 0.0f) {
    Reject(index, "envelope times must not be negative");
  }
  if (envelope.sustain < 0.0f || envelope.sustain > 1.0f) Reject(index, "the sustain level must be within 0..1");
  if (layer.frequency <= 0.0f) Reject(index, "the frequency must be positive");
  if (layer.sweep <= 0.0f) Reject(index, "the sweep must be a positive ratio");
  if (layer.step <= 0.0f) Reject(index, "the step must be positive");
  if (layer.start < 0.0f || layer.duration < 0.0f || layer.sweepTime < 0.0f) {
    Reject(index, "start, duration and sweepTime must not be negative");
  }
  if (layer.lowPass < 0.0f || layer.lowPassTo < 0.0f || layer.highPass < 0.0f) {
    Reject(index, "filter cutoffs must not be negative");
  }
  if (layer.vibrato.rate < 0.0f || layer.vibrato.depth < 0.0f || layer.tremolo.rate < 0.0f) {
    Reject(index, "vibrato and tremolo must not be negative");
  }
  if (layer.tremolo.depth < 0.0f || layer.tremolo.depth > 1.0f) Reject(index, "the tremolo depth must be within 0..1");
}

float SecondsPerBeat(const SoundRecipe& recipe) {
  if (recipe.tempo <= 0.0f) throw std::invalid_argument("the tempo must be positive");
  return 60.0f / recipe.tempo;
}

// The recipe's own length, or 0 when it is as long as its layers.
float DeclaredLength(const SoundRecipe& recipe) {
  if (recipe.length < 0.0f || recipe.beats < 0.0f) throw std::invalid_argument("length and beats must not be negative");
  // `beats` wins over `length`: 16 beats at a tempo of 120 give 16 * 0.5 = 8 s, whatever `length`
  // says.
  return recipe.beats > 0.0f ? recipe.beats * SecondsPerBeat(recipe) : recipe.length;
}

std::vector<PlannedNote> NotesOf(const SoundLayer& layer, std::size_t index, float declaredLength,
                                 float secondsPerBeat) {
  if (layer.notes.empty()) {
    // A tone without a duration is held to the declared length: starting at 0.5 s in a 2 s recipe,
    // it gets a gate of 1.5 s. Without a declared length the difference is 0 or less, and the
    // layer is rejected.
    const float gate = layer.duration > 0.0f ? layer.duration : declaredLength - layer.start;
    if (gate <= 0.0f) Reject(index, "a single tone needs a duration (or the recipe a length beyond its start)");
    return {{layer.start, gate, {layer.frequency}}};
  }
  std::vector<PlannedNote> notes;
  try {
    // At 0.5 s per beat and a `step` of 0.5 a token lasts 0.25 s, so a note at step 3 that is 2
    // steps long starts 0.75 s after the layer does and is held for 0.5 s. `duration` plays no
    // part here.
    const float stepSeconds = layer.step * secondsPerBeat;
    for (SequencedNote& note : ParseNoteSequence(layer.notes, layer.frequency)) {
      notes.push_back({layer.start + static_cast<float>(note.startStep) * stepSeconds,
                       static_cast<float>(note.steps) * stepSeconds, std::move(note.frequencies)});
    }
  } catch (const std::invalid_argument& error) {
    Reject(index, std::string("notes: ") + error.what());
  }
  return notes;
}

float LayerEnd(const SoundLayer& layer, const std::vector<PlannedNote>& notes) {
  float end = layer.start;
  for (const PlannedNote& note : notes) end = std::max(end, note.start + layer.envelope.Tail(note.gate));
  return end;
}

std::size_t FrameAt(float seconds) { return static_cast<std::size_t>(std::lround(seconds * kSampleRate)); }

void RenderTone(const SoundLayer& layer, const PlannedNote& note, float frequency, std::uint32_t seed,
                std::vector<float>& into) {
  Oscillator oscillator(layer.wave, seed);
  const float sweepSpan = layer.sweepTime > 0.0f ? layer.sweepTime : note.gate;
  const float logSweep = std::log(layer.sweep);
  const std::size_t first = FrameAt(note.start);
  const std::size_t last = std::min(into.size(), FrameAt(note.start + layer.envelope.Tail(note.gate)));
  for (std::size_t frame = first; frame < last; ++frame) {
    const float time = static_cast<float>(frame - first) / kSampleRate;
    // Interpolating the logarithm makes the glide even in pitch: 440 Hz with a `sweep` of 2 is at
    // 440 * exp(0.693 * 0.5) = 622 Hz halfway and at 880 Hz at the end of the span, where it
    // stays.
    const float swept =
        layer.sweep == 1.0f ? frequency : frequency * std::exp(logSweep * std::min(time / sweepSpan, 1.0f));
    const float level = layer.envelope.Level(time, note.gate) * layer.tremolo.LevelFactor(time) * layer.volume;
    into[frame] += oscillator.Next(swept * layer.vibrato.PitchFactor(time), kSampleRate) * level;
  }
}

void Filter(const SoundLayer& layer, float end, std::vector<float>& samples) {
  if (layer.highPass > 0.0f) {
    BiquadFilter highPass(BiquadFilter::Kind::HighPass, kSampleRate);
    highPass.SetCutoff(layer.highPass);
    for (float& sample : samples) sample = highPass.Process(sample);
  }
  if (layer.lowPass <= 0.0f) return;
  BiquadFilter lowPass(BiquadFilter::Kind::LowPass, kSampleRate);
  const float target = layer.lowPassTo > 0.0f ? layer.lowPassTo : layer.lowPass;
  const float logRatio = std::log(target / layer.lowPass);
  // A layer whose notes end where it starts would make the span 0; the floor keeps the division
  // below defined.
  const float span = std::max(end - layer.start, 1e-3f);
  for (std::size_t frame = 0; frame < samples.size(); ++frame) {
    // The cutoff moves in steps of 32 frames (about 0.7 ms), which saves an exponential and a
    // SetCutoff call per sample. A glide from 8000 to 2000 Hz passes 4000 Hz halfway; without
    // `lowPassTo` the logarithm is 0 and the cutoff stays.
    if (frame % kFilterUpdateInterval == 0) {
      const float progress = std::clamp((static_cast<float>(frame) / kSampleRate - layer.start) / span, 0.0f, 1.0f);
      lowPass.SetCutoff(layer.lowPass * std::exp(logRatio * progress));
    }
    samples[frame] = lowPass.Process(samples[frame]);
  }
}

std::uint32_t ToneSeed(int recipeSeed, std::size_t layer, std::size_t note, std::size_t tone) {
  // Unsigned arithmetic wraps on overflow by definition, so the seed is repeatable. The next note
  // of a layer gets a seed 977 higher.
  return static_cast<std::uint32_t>(recipeSeed) * 2654435761u + static_cast<std::uint32_t>(layer) * 40503u +
         static_cast<std::uint32_t>(note) * 977u + static_cast<std::uint32_t>(tone) + 1u;
}

void FoldAndTrim(std::vector<float>& samples, std::size_t frames, bool loop) {
  if (loop && frames > 0) {
    // With 88200 frames, sample 88300 is added to sample 100; a tail longer than the loop wraps
    // round more than once. Without `loop`, the resize below cuts the tails off.
    for (std::size_t i = frames; i < samples.size(); ++i) samples[i % frames] += samples[i];
  }
  samples.resize(frames);
}

void ScaleToPeak(std::vector<float>& samples, float peak) {
  if (peak <= 0.0f) return;
  float loudest = 0.0f;
  for (const float sample : samples) loudest = std::max(loudest, std::fabs(sample));
  // Silence has no peak to scale and would divide by 0.
  if (loudest <= 0.0f) return;
  for (float& sample : samples) sample *= peak / loudest;
}

}  // namespace

SoundPlan PlanSound(const SoundRecipe& recipe) {
  if (recipe.layers.empty()) throw std::invalid_argument("a recipe needs at least one layer");
  const float declared = DeclaredLength(recipe);
  const float secondsPerBeat = SecondsPerBeat(recipe);
  SoundPlan plan;
  plan.recipe = recipe;
  float end = declared;
  for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
    CheckLayer(recipe.layers[i], i);
    plan.notes.push_back(NotesOf(recipe.layers[i], i, declared, secondsPerBeat));
    plan.layerEnds.push_back(LayerEnd(recipe.layers[i], plan.notes.back()));
    end = std::max(end, plan.layerEnds.back());
  }
  if (recipe.loop && declared <= 0.0f) throw std::invalid_argument("a loop needs a length or beats");
  // `end` includes the release tails, so a 119 s recipe whose tail runs to 121 s is refused too.
  // The limit also bounds the buffers RenderSound allocates.
  if (end > kLongestSound) throw std::invalid_argument("the sound would last longer than 120 s");
  plan.frames = FrameAt(declared > 0.0f ? declared : end);
  plan.renderedFrames = FrameAt(end);
  return plan;
}

std::optional<SampleBuffer> RenderSound(const SoundPlan& plan, const std::stop_token& stop) {
  const SoundRecipe& recipe = plan.recipe;
  SampleBuffer buffer;
  buffer.sampleRate = kSampleRate;
  buffer.samples.assign(plan.renderedFrames, 0.0f);
  std::vector<float> layerSamples(buffer.samples.size());
  for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
    const SoundLayer& layer = recipe.layers[i];
    const std::vector<PlannedNote>& notes = plan.notes[i];
    std::fill(layerSamples.begin(), layerSamples.end(), 0.0f);
    for (std::size_t n = 0; n < notes.size(); ++n) {
      if (stop.stop_requested()) return std::nullopt;
      for (std::size_t tone = 0; tone < notes[n].frequencies.size(); ++tone) {
        RenderTone(layer, notes[n], notes[n].frequencies[tone], ToneSeed(recipe.seed, i, n, tone), layerSamples);
      }
    }
    Filter(layer, plan.layerEnds[i], layerSamples);
    for (std::size_t frame = 0; frame < layerSamples.size(); ++frame) buffer.samples[frame] += layerSamples[frame];
  }
  FoldAndTrim(buffer.samples, plan.frames, recipe.loop);
  // Scaling comes after the fold, because folded tails can change the loudest sample.
  ScaleToPeak(buffer.samples, recipe.peak);
  return buffer;
}

// The default stop token can never ask for a stop, so the optional holds a buffer here.
SampleBuffer Synthesize(const SoundRecipe& recipe) { return *RenderSound(PlanSound(recipe)); }

}  // namespace engine
