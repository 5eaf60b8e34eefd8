/*
 * Turns recipes written as JSON into samples and measures them: length, peak, loudness and zero
 * crossings, which stand in for pitch. Most recipes go through SynthesizeAll, which loads them as
 * AudioClip assets, so parsing and synthesis are tested together. The envelope is also tested
 * directly, and the last test loads broken entries and checks the errors they give.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Envelope.h"
#include "support/TestWorld.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using testing_support::Peak;
using testing_support::Rms;
using testing_support::TestData;
using testing_support::TestWorld;
using testing_support::ZeroCrossingsPerSecond;

constexpr int kRate = 44100;

// The samples of clips made from recipes (JSON), by name.
std::map<std::string, std::vector<float>> SynthesizeAll(const std::map<std::string, std::string>& recipes) {
  std::string entries;
  for (const auto& [name, recipe] : recipes) {
    // Each recipe is pasted in as it stands, so it has to be a complete JSON object.
    entries += (entries.empty() ? "" : ", ") + std::string(R"({"name": ")") + name +
               R"(", "type": "AudioClip", "recipe": )" + recipe + "}";
  }
  TestWorld world;
  world.Load(TestData().Shared("shared/clips.json", "[" + entries + "]"));
  std::map<std::string, std::vector<float>> samples;
  for (const auto& [name, recipe] : recipes) {
    // The samples are copied because the clips go with the world when this function returns. A
    // clip that is not found gets no entry.
    if (const auto* clip = world.Assets().Find<engine::AudioClip>(name)) samples[name] = clip->Data()->samples;
  }
  return samples;
}

// For a clip that was not made, the lookup adds an empty vector, so the caller's checks fail on a
// length or level of 0.
std::vector<float> Synthesize(const std::string& recipe) { return SynthesizeAll({{"Clip", recipe}})["Clip"]; }

std::span<const float> Seconds(const std::vector<float>& samples, double from, double to) {
  const auto first = static_cast<std::size_t>(from * kRate);
  // Only the end is clamped to the clip; the start has to lie within it.
  const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
  return std::span<const float>(samples).subspan(first, last - first);
}

TEST(SynthesisTest, SineToneHasItsLengthLevelAndPitch) {
  // Without attack and release the tone is at full level throughout and lasts exactly its
  // duration.
  const auto samples = Synthesize(R"({"layers": [{"wave": "Sine", "frequency": 440, "volume": 0.5, "duration": 1,
                                       "envelope": {"attack": 0, "release": 0}}]})");
  EXPECT_EQ(samples.size(), 44100u);
  EXPECT_NEAR(Peak(samples), 0.5f, 1e-3f);
  EXPECT_NEAR(ZeroCrossingsPerSecond(samples, kRate), 880.0, 2.0);
}

TEST(SynthesisTest, EveryPeriodicWaveformSoundsAtItsFrequency) {
  for (const char* wave : {"Sine", "Square", "Saw", "Triangle"}) {
    SCOPED_TRACE(wave);
    const auto samples =
        Synthesize(std::string(R"({"layers": [{"wave": ")") + wave + R"(", "frequency": 220, "duration": 0.5}]})");
    // The window leaves out 0.05 s at either end, where the envelope is still rising or falling.
    EXPECT_NEAR(ZeroCrossingsPerSecond(Seconds(samples, 0.05, 0.45), kRate), 440.0, 6.0);
    EXPECT_LT(Peak(samples), 1.15f);
    // At full level a saw or triangle has an RMS of about 0.58, a sine 0.71 and a square 1, so 0.5
    // lies below all four.
    EXPECT_GT(Rms(Seconds(samples, 0.05, 0.45)), 0.5);
  }
}

TEST(SynthesisTest, NoiseIsTheSameForTheSameSeedOnly) {
  // This is only the rest of a recipe: the seed put before it opens the object that this text
  // closes.
  const std::string noise = R"("layers": [{"wave": "Noise", "duration": 0.2}]})";
  auto clips = SynthesizeAll({{"A", R"({"seed": 3, )" + noise}, {"B", R"({"seed": 4, )" + noise}});
  // Made in a world of its own, so equal samples show that the noise depends on the recipe and not
  // on the clips made beside it.
  EXPECT_EQ(Synthesize(R"({"seed": 3, )" + noise), clips["A"]);
  EXPECT_NE(clips["B"], clips["A"]);
  // Independent random samples change sign about every other time, near 22050 times a second, far
  // more often than a tone in these tests.
  EXPECT_GT(ZeroCrossingsPerSecond(clips["A"], kRate), 10000.0);
}

TEST(EnvelopeTest, RisesDecaysHoldsAndReleases) {
  // With the gate at 0.5 s the level rises to 1 at 0.1 s, falls to the sustain level by 0.2 s,
  // holds until the gate and reaches 0 at 0.7 s. Times before the start and after the release have
  // to give 0 as well.
  const engine::Envelope envelope{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
  const float gate = 0.5f;
  const struct {
    float time;
    float level;
  } cases[] = {{-0.1f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.5f},
               {0.4f, 0.5f},  {0.5f, 0.5f}, {0.7f, 0.0f},  {1.0f, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(envelope.Level(c.time, gate), c.level, 1e-4f) << "at " << c.time << " s";
  EXPECT_GT(envelope.Level(0.15f, gate), 0.5f);
  EXPECT_LT(envelope.Level(0.6f, gate), 0.5f);
  EXPECT_FLOAT_EQ(envelope.Tail(gate), 0.7f);
}

TEST(SynthesisTest, PitchSweepGlidesFromTheStartFrequencyToItsRatio) {
  const auto samples = Synthesize(R"({"layers": [{"frequency": 800, "sweep": 0.25, "duration": 1,
                                       "envelope": {"attack": 0, "release": 0}}]})");
  // The sweep is a ratio, so 800 Hz ends at 200 Hz. Each window averages over 0.05 s of the glide,
  // which is why the expected values lie slightly inside the two ends: about 776 Hz and 204 Hz.
  EXPECT_NEAR(ZeroCrossingsPerSecond(Seconds(samples, 0.0, 0.05), kRate), 2 * 800 * 0.97, 60.0);
  EXPECT_NEAR(ZeroCrossingsPerSecond(Seconds(samples, 0.95, 1.0), kRate), 2 * 200 * 1.02, 30.0);
}

// Vibrato bends the pitch both ways around the note and comes back; tremolo dips the level and
// comes back, from full level at the note's start.
TEST(SynthesisTest, VibratoAndTremoloWobbleAroundTheNote) {
  const auto vibrato = Synthesize(R"({"layers": [{"frequency": 440, "duration": 1, "vibrato": {"rate": 2, "depth": 2},
                                       "envelope": {"attack": 0, "release": 0}}]})");
  // Two semitones up at 0.125 s, down at 0.375 s, back at 0.5 s (2 cycles a second).
  EXPECT_NEAR(ZeroCrossingsPerSecond(Seconds(vibrato, 0.1, 0.15), kRate), 2 * 440 * 1.12, 25.0);
  EXPECT_NEAR(ZeroCrossingsPerSecond(Seconds(vibrato, 0.35, 0.4), kRate), 2 * 440 / 1.12, 25.0);
  // The whole second holds two full wobbles, so the bends up and down nearly cancel.
  EXPECT_NEAR(ZeroCrossingsPerSecond(Seconds(vibrato, 0.0, 1.0), kRate), 2 * 440, 10.0);
  const auto tremolo = Synthesize(R"({"layers": [{"frequency": 440, "duration": 1, "tremolo": {"rate": 2, "depth": 0.8},
                                       "envelope": {"attack": 0, "release": 0}}]})");
  EXPECT_GT(Peak(Seconds(tremolo, 0.0, 0.02)), 0.95f);
  // Half a tremolo cycle at 2 Hz is 0.25 s, where a depth of 0.8 leaves 1 - 0.8 = 0.2 of the
  // level. The window still holds almost nine cycles of the tone, so its peak shows that level.
  EXPECT_NEAR(Peak(Seconds(tremolo, 0.24, 0.26)), 0.2f, 0.02f);
  EXPECT_GT(Peak(Seconds(tremolo, 0.49, 0.51)), 0.95f);
}

TEST(SynthesisTest, LowPassTakesTheHissOutOfNoise) {
  const auto samples = Synthesize(R"({"length": 0.5, "layers": [
      {"wave": "Noise", "duration": 0.25},
      {"wave": "Noise", "start": 0.25, "duration": 0.25, "lowPass": 400}]})");
  // Raw and filtered noise follow each other in one clip; both windows are 0.23 s long and keep
  // 0.01 s away from the joins.
  const auto raw = Seconds(samples, 0.01, 0.24);
  const auto filtered = Seconds(samples, 0.26, 0.49);
  EXPECT_LT(ZeroCrossingsPerSecond(filtered, kRate), ZeroCrossingsPerSecond(raw, kRate) / 10.0);
  EXPECT_LT(Rms(filtered), Rms(raw) / 2.0);
}

TEST(SynthesisTest, NoteSequencePlaysOnTheBeatGrid) {
  // 120 beats per minute and half-beat steps: 0.25 s per token.
  const auto samples = Synthesize(R"({"tempo": 120, "layers": [{"notes": "A4 - A5 _ C5+E5", "step": 0.5,
                                       "envelope": {"attack": 0, "release": 0}}]})");
  // Five tokens of 0.25 s each. The chord counts as one token.
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(1.25 * kRate));
  EXPECT_NEAR(ZeroCrossingsPerSecond(Seconds(samples, 0.0, 0.25), kRate), 880.0, 10.0);
  // The dash is a rest, and with no release nothing of the first note may reach into it.
  EXPECT_EQ(Peak(Seconds(samples, 0.26, 0.49)), 0.0f);
  // The underscore holds A5 for a second step, so 880 Hz sounds from 0.5 s to 1 s.
  EXPECT_NEAR(ZeroCrossingsPerSecond(Seconds(samples, 0.5, 1.0), kRate), 1760.0, 10.0);
  EXPECT_GT(Peak(Seconds(samples, 1.0, 1.25)), 1.2f);  // two tones of a chord add up
}

TEST(SynthesisTest, LoopsLastTheirBeatsAndWrapTheirTails) {
  // The last note's release runs past the end of the loop and is heard at its start.
  const auto samples = Synthesize(R"({"tempo": 60, "beats": 2, "loop": true, "layers": [
      {"notes": "- A4", "envelope": {"attack": 0, "release": 0.5}}]})");
  // Two beats at 60 a minute are 2 s; the release past the end must not make the loop longer.
  EXPECT_EQ(samples.size(), 2u * kRate);
  EXPECT_GT(Peak(Seconds(samples, 0.0, 0.1)), 0.2f);
  // The wrapped tail ends at 0.5 s and the note itself begins at 1 s, so the time between has to
  // be exactly silent.
  EXPECT_EQ(Peak(Seconds(samples, 0.6, 0.99)), 0.0f);
}

TEST(SynthesisTest, PeakScalesTheLoudestSample) {
  const auto samples = Synthesize(R"({"peak": 0.8, "layers": [{"volume": 0.1, "duration": 0.1}]})");
  // The layer alone reaches about 0.1, so the peak setting turns a quiet sound up by about eight
  // times; it is not just an upper limit.
  EXPECT_NEAR(Peak(samples), 0.8f, 1e-5f);
}

TEST(SynthesisErrorTest, BadRecipesAreDataErrorsNamingTheProblem) {
  // Each entry is the part of a clip's JSON that the loop completes with a name and type, and each
  // problem is a piece of text the error message must contain. Layers are counted from 0, so
  // layers[1] is the second.
  const struct {
    const char* entry;
    const char* problem;
  } cases[] = {
      {R"("recipe": {"layers": []})", "either a \"file\" or a \"recipe\""},
      {R"("file": "a.wav", "recipe": {"layers": [{"duration": 1}]})", "either a \"file\" or a \"recipe\""},
      {R"("recipe": {"layers": [{"wave": "Organ", "duration": 1}]})",
       "is not one of Sine, Square, Saw, Triangle, Noise"},
      {R"("recipe": {"layers": [{"notes": "A4 H2"}]})", "layers[0]: notes: \"H2\" is not a note"},
      {R"("recipe": {"layers": [{"duration": 1}, {"duration": 1, "envelope": {"sustain": 2}}]})",
       "layers[1]: the sustain level"},
      {R"("recipe": {"layers": [{}]})", "a single tone needs a duration"},
      {R"("recipe": {"layers": [{"duration": 1, "vibrato": {"rate": -1, "depth": 1}}]})",
       "vibrato and tremolo must not be negative"},
      {R"("recipe": {"layers": [{"duration": 1, "tremolo": {"depth": 1.5}}]})",
       "the tremolo depth must be within 0..1"},
      {R"("recipe": {"loop": true, "layers": [{"duration": 1}]})", "a loop needs a length or beats"},
      {R"("recipe": {"length": 500, "layers": [{"duration": 1}]})", "longer than 120 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // A fresh world for each case, so that one broken clip cannot affect the errors of the next.
    TestWorld world;
    const auto errors = world.TryLoad(TestData().Shared(
        "shared/clips.json", std::string(R"([{"name": "Broken", "type": "AudioClip", )") + c.entry + "}]"));
    // Exactly one error per broken entry; it is asserted because the lines below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(std::string(errors[0].what()).find(c.problem), std::string::npos) << errors[0].what();
    EXPECT_EQ(errors[0].Where().object, "Broken");
  }
}

}  // namespace
