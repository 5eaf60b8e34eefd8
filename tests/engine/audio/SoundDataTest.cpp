/*
 * Checks that a sound's length is known before its samples exist, and that the samples are made
 * once, by whoever needs them first. SoundData gets an announced frame count and a maker function;
 * Samples() runs the maker if need be, while MakeAhead and SoundPrefetcher run it early with a
 * stop token that lets it give up. The makers count their calls or wait for a stop, so that the
 * tests can tell who made what.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundData.h"
#include "engine/audio/SoundPrefetcher.h"
#include "engine/audio/SoundSynthesizer.h"
#include "support/TestWorld.h"

namespace {

using engine::SampleBuffer;
using engine::SoundData;

SampleBuffer Silence(std::size_t frames) {
  SampleBuffer buffer;
  buffer.samples.assign(frames, 0.0f);
  return buffer;
}

// A maker as the prefetch thread runs it when its world goes: it gives up when it can be stopped
// (waiting for the stop first) and makes the samples when it cannot.
std::optional<SampleBuffer> GiveUpWhenStoppable(const std::stop_token& stop, std::size_t frames) {
  // A token without a stop source can never be stopped. Samples() has to pass such a token, or the
  // callers below would wait here for ever.
  if (!stop.stop_possible()) return Silence(frames);
  while (!stop.stop_requested()) std::this_thread::yield();
  return std::nullopt;
}

TEST(SoundDataTest, KnowsItsLengthAtOnceAndMakesItsSamplesOnceWhenFirstWanted) {
  std::atomic<int> makings = 0;
  const SoundData sound(44100, 1, 4410, [&](const std::stop_token&) {
    ++makings;
    return std::optional(Silence(4410));
  });
  // 4410 frames at 44100 a second, worked out from the announced count alone.
  EXPECT_DOUBLE_EQ(sound.Seconds(), 0.1);
  EXPECT_FALSE(sound.IsReady());
  EXPECT_EQ(makings, 0);

  std::thread other([&] { sound.Samples(); });
  const auto& samples = sound.Samples();
  other.join();
  EXPECT_EQ(makings, 1) << "two threads wanting it at once share one making";
  EXPECT_TRUE(sound.IsReady());
  EXPECT_EQ(samples->Frames(), 4410u);
}

TEST(SoundDataTest, ASoundGivenUpOnTheWayIsMadeByTheNextThatWantsIt) {
  std::atomic<int> makings = 0;
  const SoundData sound(44100, 1, 100, [&](const std::stop_token& stop) {
    ++makings;
    return GiveUpWhenStoppable(stop, 100);
  });
  std::stop_source stopping;
  // Requested before MakeAhead, which runs the maker on this thread: without it the maker would
  // wait for a stop that nobody could send.
  stopping.request_stop();
  sound.MakeAhead(stopping.get_token());
  EXPECT_FALSE(sound.IsReady());
  EXPECT_EQ(sound.Samples()->Frames(), 100u);
  // One making was given up and one was finished.
  EXPECT_EQ(makings, 2);
}

TEST(SoundDataTest, SamplesOfAnotherLengthThanAnnouncedAreRefusedAndTriedAgain) {
  std::atomic<int> makings = 0;
  // The first making gives 50 frames and is refused; the second gives the announced 100.
  const SoundData sound(44100, 1, 100, [&](const std::stop_token&) { return std::optional(Silence(++makings * 50)); });
  EXPECT_THROW(sound.Samples(), std::logic_error);
  EXPECT_FALSE(sound.IsReady());
  EXPECT_EQ(sound.Samples()->Frames(), 100u) << "the next caller is not left waiting";
}

engine::SoundRecipe Chord() {
  engine::SoundRecipe recipe;
  recipe.seed = 5;
  for (const char* notes : {"C4+E4+G4 - x", "x x x x"}) {
    engine::SoundLayer layer;
    // A sequence that begins with x becomes a noise layer, the other a saw layer, so the recipe
    // covers pitched notes, hits and the low-pass filter.
    layer.wave = notes[0] == 'x' ? engine::Waveform::Noise : engine::Waveform::Saw;
    layer.notes = notes;
    layer.lowPass = 3000.0f;
    recipe.layers.push_back(layer);
  }
  return recipe;
}

TEST(SoundPrefetcherTest, MakesQueuedSoundsUnaskedWithTheSameSamplesAsAnyoneElse) {
  const auto plan = std::make_shared<const engine::SoundPlan>(engine::PlanSound(Chord()));
  const auto sound = std::make_shared<const SoundData>(
      engine::kSynthesisSampleRate, 1, plan->frames,
      [plan](const std::stop_token& stop) { return engine::RenderSound(*plan, stop); });
  engine::SoundPrefetcher prefetcher;
  prefetcher.Queue(sound);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Polls IsReady because Samples() would make the sound on this thread and hide a prefetcher that
  // does nothing. The deadline turns a hang into a failure.
  while (!sound->IsReady() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(sound->IsReady());
  EXPECT_EQ(sound->Samples()->samples, engine::Synthesize(Chord()).samples);
}

TEST(SoundPrefetcherTest, StopsWhenItGoesAndLeavesTheRestForWhoeverWantsThem) {
  std::atomic<int> laterMakings = 0;
  const auto first = std::make_shared<const SoundData>(
      44100, 1, 10, [](const std::stop_token& stop) { return GiveUpWhenStoppable(stop, 10); });
  const auto later = std::make_shared<const SoundData>(44100, 1, 10, [&](const std::stop_token&) {
    ++laterMakings;
    return std::optional(Silence(10));
  });
  {
    engine::SoundPrefetcher prefetcher;
    prefetcher.Queue(first);
    // The first maker holds up the prefetch thread until it is told to stop, so this one's turn
    // must not come before the prefetcher goes at the end of the block.
    prefetcher.Queue(later);
  }
  EXPECT_FALSE(first->IsReady());
  EXPECT_EQ(laterMakings, 0);
  EXPECT_EQ(first->Samples()->Frames(), 10u);
  EXPECT_EQ(later->Samples()->Frames(), 10u);
}

TEST(SoundDataTest, AClipThatNobodyHearsPlaysToItsEndWithoutItsSamplesBeingMade) {
  testing_support::TestWorld world;
  world.Load(testing_support::TestData().Shared("shared/audio.json", R"([
      {"name": "Beep", "type": "AudioClip", "recipe": {"layers": [{"frequency": 880, "duration": 0.25}]}}])"));
  world.Start();
  auto* clip = world.Assets().Find<engine::AudioClip>("Beep");
  EXPECT_NEAR(clip->Length(), 0.27f, 1e-4f) << "0.25 s held and the default 0.02 s release";
  auto& source = engine::SceneObject::Create("Speaker").AddComponent<engine::AudioSource>();
  source.SetClip(clip);
  source.Play();
  // 15 frames are 0.25 s, just short of the clip's 0.27 s; two more make about 0.283 s and pass
  // its end.
  world.StepFrames(15);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.25f, 1e-6f);
  world.StepFrames(2);
  EXPECT_FALSE(source.IsPlaying());
  // The source kept time from the announced length alone, so playing never asked for the samples.
  EXPECT_FALSE(clip->Sound()->IsReady());
}

}  // namespace
