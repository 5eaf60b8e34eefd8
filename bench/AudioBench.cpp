#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/SoundData.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"

namespace {

constexpr int kVoices = 64;
constexpr std::size_t kFramesPerGameFrame = 735;  // 1/60 s

engine::SampleBuffer Sound(engine::Waveform wave, float frequency) {
  engine::SoundLayer layer;
  layer.wave = wave;
  layer.frequency = frequency;
  layer.duration = 2.0f;
  engine::SoundRecipe recipe;
  recipe.layers.push_back(layer);
  return engine::Synthesize(recipe);
}

// One iteration mixes one second of sound with 64 looping voices at assorted pitches, in the
// blocks a 60 Hz game asks for; "core_percent" is the share of one core that takes.
void MixSixtyFourVoices(benchmark::State& state) {
  const auto mono = std::make_shared<const engine::SoundData>(Sound(engine::Waveform::Saw, 220.0f));
  // Every fourth voice reads a stereo sound (the noise's samples taken as left/right pairs).
  engine::SampleBuffer noise = Sound(engine::Waveform::Noise, 440.0f);
  noise.channels = 2;
  const auto stereo = std::make_shared<const engine::SoundData>(std::move(noise));
  engine::SoftwareMixer mixer;
  for (int i = 0; i < kVoices; ++i) {
    engine::VoiceSettings settings;
    settings.volume = 0.5f;
    settings.pitch = 0.75f + 0.01f * static_cast<float>(i);
    settings.loop = true;
    mixer.Play(i % 4 == 0 ? stereo : mono, settings);
  }
  std::vector<float> block(kFramesPerGameFrame * engine::SoftwareMixer::kChannels);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (int frame = 0; frame < 60; ++frame) {
      mixer.Mix(block);
      benchmark::DoNotOptimize(block.data());
    }
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  state.counters["core_percent"] = 100.0 * spent.count() / static_cast<double>(state.iterations());
}
BENCHMARK(MixSixtyFourVoices)->Unit(benchmark::kMillisecond);

}  // namespace
