/*
 * Plays a known tone through AudioSource components and checks the recorded mix sample by sample.
 * ToneStage loads the tone and mixer, starts the world and installs a recording device; a test
 * then makes sources, steps the world and reads the mix. Time passes only in Step: 60 frames are
 * one second, or 44100 samples, so each frame adds 735. The last test loads its source from scene
 * data instead and looks only at the component's state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/TestWorld.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using engine::AudioSource;
using testing_support::AudibleEnd;
using testing_support::Peak;
using testing_support::RecordingAudioDevice;
using testing_support::TestData;
using testing_support::TestWorld;
using testing_support::ZeroCrossingsPerSecond;

constexpr int kRate = 44100;

// A world with a half-second 440 Hz tone at level 0.5, a mixer, and the mix recorded.
class ToneStage {
 public:
  ToneStage() {
    // Attack and release are 0 so that the tone is at full level from its start and ends after
    // exactly 22050 samples, which lets the tests predict lengths and peaks.
    world_.Load(TestData().Shared("shared/audio.json", R"([
        {"name": "Tone", "type": "AudioClip", "recipe": {"layers": [
            {"frequency": 440, "volume": 0.5, "duration": 0.5, "envelope": {"attack": 0, "release": 0}}]}},
        {"name": "Mixer", "type": "AudioMixer", "master": {"volume": 0.5, "children": [
            {"name": "Music"}, {"name": "SFX", "volume": 0.5}]}}])"));
    world_.Start();
    // Install hands the recorder to the current AudioModule, which owns it from then on. The stage
    // keeps a plain pointer, good only while that device stays installed and world_ lives.
    recording_ = &RecordingAudioDevice::Install();
  }

  AudioSource& MakeSource(const char* name = "Speaker") {
    auto& source = engine::SceneObject::Create(name).AddComponent<AudioSource>();
    // Turned off so that a source sounds only from the test's own Play call, at a frame the test
    // knows.
    source.SetPlayOnAwake(false);
    source.SetClip(Clip("Tone"));
    return source;
  }
  engine::AudioClip* Clip(const char* name) { return world_.Assets().Find<engine::AudioClip>(name); }
  engine::AudioMixer& Mixer() { return *world_.Assets().Find<engine::AudioMixer>("Mixer"); }
  std::vector<float> Mix() const { return recording_->Left(); }
  const RecordingAudioDevice& Recording() const { return *recording_; }
  // The span points into the given vector, so a temporary from Mix() may be passed only when the
  // result is used up in the same expression. The range is not clamped: it has to lie within what
  // has been recorded so far.
  std::span<const float> Seconds(const std::vector<float>& samples, double from, double to) const {
    return std::span<const float>(samples).subspan(static_cast<std::size_t>(from * kRate),
                                                   static_cast<std::size_t>((to - from) * kRate));
  }

  void Step(int frames) { world_.StepFrames(frames); }

 private:
  TestWorld world_;
  RecordingAudioDevice* recording_ = nullptr;
};

TEST(AudioSourceTest, OfflineMixFollowsTheHeadlessClock) {
  ToneStage stage;
  stage.MakeSource().Play();
  stage.Step(60);
  const auto mix = stage.Mix();
  EXPECT_EQ(mix.size(), 44100u);
  // The clip fills half of the second that was stepped; the rest has to be silence.
  EXPECT_EQ(AudibleEnd(mix), 22050u);
  EXPECT_NEAR(Peak(mix), 0.5f, 1e-3f);
  // A pure tone changes sign twice per cycle, so 440 Hz gives 880 crossings a second.
  EXPECT_NEAR(ZeroCrossingsPerSecond(stage.Seconds(mix, 0.0, 0.5), kRate), 880.0, 3.0);
  EXPECT_EQ(stage.Recording().Interleaved()[0], stage.Recording().Interleaved()[1]);
}

TEST(AudioSourceTest, PitchChangesSpeedAndFrequencyAlike) {
  for (const float pitch : {0.5f, 2.0f}) {
    SCOPED_TRACE(pitch);
    ToneStage stage;
    AudioSource& source = stage.MakeSource();
    source.SetPitch(pitch);
    source.Play();
    // 90 frames are 1.5 s, enough for the slower case: pitch 0.5 stretches the tone to 1 s at 220
    // Hz, while pitch 2 shortens it to 0.25 s at 880 Hz.
    stage.Step(90);
    const auto mix = stage.Mix();
    const double seconds = 0.5 / pitch;
    EXPECT_NEAR(static_cast<double>(AudibleEnd(mix)), seconds * kRate, 2.0);
    EXPECT_NEAR(ZeroCrossingsPerSecond(std::span(mix).first(static_cast<std::size_t>(seconds * kRate)), kRate),
                880.0 * pitch, 4.0);
  }
}

TEST(AudioSourceTest, PlaysToTheEndOrLoops) {
  ToneStage stage;
  AudioSource& once = stage.MakeSource("Once");
  AudioSource& looping = stage.MakeSource("Looping");
  looping.SetLoop(true);
  once.Play();
  stage.Step(15);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_NEAR(once.Time(), 0.25f, 1e-4f);
  // 45 frames, or 0.75 s, have now passed for a clip of 0.5 s. A source that reaches the end stops
  // and its time goes back to 0.
  stage.Step(30);
  EXPECT_FALSE(once.IsPlaying());
  EXPECT_EQ(once.Time(), 0.0f);

  looping.Play();
  stage.Step(90);
  EXPECT_TRUE(looping.IsPlaying());
  EXPECT_NEAR(looping.Time(), 0.0f, 1e-4f);  // 1.5 s: three times round
  // The looping source started at 0.75 s on the recording's clock, so this window lies in its
  // third round.
  EXPECT_GT(Peak(stage.Seconds(stage.Mix(), 2.0, 2.25)), 0.4f);
}

TEST(AudioSourceTest, PlayRestartsAndPauseHolds) {
  ToneStage stage;
  AudioSource& source = stage.MakeSource();
  source.Play();
  stage.Step(12);
  // Play on a source that is already playing starts it over instead of being ignored or adding a
  // second voice.
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f);
  stage.Step(6);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  stage.Step(30);
  EXPECT_NEAR(source.Time(), 0.1f, 1e-4f);
  // The pause falls at 18 frames, 0.3 s into the recording; the window starts just after it and
  // runs to the last recorded frame at 0.8 s.
  EXPECT_EQ(Peak(stage.Seconds(stage.Mix(), 0.31, 0.8)), 0.0f);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  stage.Step(6);
  // 0.1 s from before the pause and 0.1 s after it: the 30 paused frames do not count.
  EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
}

TEST(AudioSourceTest, MuteSilencesWithoutStopping) {
  ToneStage stage;
  AudioSource& source = stage.MakeSource();
  source.SetMute(true);
  source.Play();
  stage.Step(12);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(Peak(stage.Mix()), 0.0f);
  source.SetMute(false);
  stage.Step(6);
  // 12 muted and 6 audible frames make 0.3 s, so the position moves on under mute and the sound
  // comes back in the middle of the clip.
  EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);
  EXPECT_NEAR(Peak(stage.Seconds(stage.Mix(), 0.21, 0.3)), 0.5f, 1e-3f);
}

TEST(AudioSourceTest, GroupVolumesScaleWhatIsRoutedToThem) {
  ToneStage stage;
  AudioSource& source = stage.MakeSource();
  const auto groups = stage.Mixer().FindMatchingGroups("SFX");
  ASSERT_EQ(groups.size(), 1u);
  source.SetOutputAudioMixerGroup(groups[0]);
  source.Play();
  stage.Step(6);
  // Changed while the source is playing, to show that a group's volume acts on sound already under
  // way.
  groups[0]->SetVolume(1.0f);
  stage.Step(6);
  const auto mix = stage.Mix();
  // Tone 0.5, master 0.5 and SFX 0.5 multiply to 0.125; with SFX at 1 the second window doubles to
  // 0.25.
  EXPECT_NEAR(Peak(stage.Seconds(mix, 0.0, 0.1)), 0.5f * 0.5f * 0.5f, 1e-3f);
  EXPECT_NEAR(Peak(stage.Seconds(mix, 0.11, 0.2)), 0.5f * 0.5f, 1e-3f);
}

TEST(AudioSourceTest, DisablingOrDestroyingTheSourceStopsIt) {
  ToneStage stage;
  AudioSource& disabled = stage.MakeSource("Disabled");
  AudioSource& destroyed = stage.MakeSource("Destroyed");
  // Both sources loop so that the silence checked below cannot come from the clips simply running
  // out at 0.5 s.
  disabled.SetLoop(true);
  destroyed.SetLoop(true);
  disabled.Play();
  destroyed.Play();
  stage.Step(6);
  disabled.SetEnabled(false);
  EXPECT_FALSE(disabled.IsPlaying());
  // From here on the reference must not be used, so the destroyed source is judged only by the
  // recorded mix.
  engine::Destroy(&destroyed.Owner());
  stage.Step(1);
  stage.Step(30);
  EXPECT_EQ(Peak(stage.Seconds(stage.Mix(), 0.15, 0.6)), 0.0f);
}

TEST(AudioSourceTest, SoundsNeverClipHoweverManyPlay) {
  ToneStage stage;
  for (int i = 0; i < 64; ++i) {
    AudioSource& source = stage.MakeSource();
    source.SetVolume(1.0f);
    source.Play();
  }
  stage.Step(30);
  const auto& mix = stage.Recording().Interleaved();
  EXPECT_LE(Peak(mix), 0.8915f);
  // The lower bound shows that the mix is pressed against the ceiling and not merely turned down
  // far below it.
  EXPECT_GT(Peak(mix), 0.85f);
  const engine::SoftwareMixer& mixer = engine::AudioModule::Current()->Mixer();
  // Peak() is taken before the limiter, so it reads about 4.0 although no recorded sample passes
  // 0.8915.
  EXPECT_NEAR(mixer.Peak(), 64 * 0.5f / 8, 0.01f) << "the sum before the limiter: 64 copies, each at 1/8";
  EXPECT_EQ(mixer.MixedFrames(), 22050u);
  EXPECT_GT(mixer.LimitedFrames(), 20000u) << "the tone's crests all pass the ceiling";
  EXPECT_LE(mixer.LimitedFrames(), mixer.MixedFrames());
}

// Copies of one sound started together add up as unrelated sounds would (n copies: sqrt(n) times
// one); a copy started a frame later adds in full.
TEST(AudioSourceTest, CopiesOfASoundStartedTogetherShareTheirLevel) {
  ToneStage stage;
  for (int i = 0; i < 4; ++i) {
    AudioSource& source = stage.MakeSource();
    source.SetVolume(0.25f);
    source.Play();
  }
  stage.Step(6);
  // Four copies at 0.125 would add up to 0.5; sharing divides that by sqrt(4), giving 0.25.
  EXPECT_NEAR(Peak(stage.Seconds(stage.Mix(), 0.0, 0.1)), 4 * 0.5f * 0.25f / 2, 1e-3f);
  AudioSource& later = stage.MakeSource();
  later.SetVolume(0.25f);
  later.Play();
  stage.Step(6);
  // The tone has run 44 whole cycles after 0.1 s, so the later copy is in step and the sum reaches
  // about 0.25 + 0.125 = 0.375. If all five shared their level it would be only about 0.28, which
  // is why 0.3 tells the two apart.
  EXPECT_GT(Peak(stage.Seconds(stage.Mix(), 0.1, 0.2)), 0.3f) << "a later copy is not stacked";
}

// After a loud passage the gain comes back all the way: a later quiet sound is not turned down
// (nor counted) at all.
TEST(AudioSourceTest, TheLimiterLetsGoOfQuietSoundAfterALoudPassage) {
  ToneStage stage;
  stage.MakeSource().Play();
  stage.Step(60);
  const engine::SoftwareMixer& mixer = engine::AudioModule::Current()->Mixer();
  EXPECT_EQ(mixer.LimitedFrames(), 0u);
  EXPECT_NEAR(mixer.Peak(), 0.5f, 1e-3f);
  const std::vector<float> alone = stage.Mix();
  // Started together, eight copies peak near 0.5 * sqrt(8) = 1.41, well past the ceiling, so the
  // limiter has to act.
  for (int i = 0; i < 8; ++i) stage.MakeSource().Play();
  stage.Step(120);  // half a second at 8 times the level, then the gain's recovery
  const std::uint64_t limited = mixer.LimitedFrames();
  EXPECT_GT(limited, 0u);
  stage.MakeSource().Play();
  stage.Step(60);
  // LimitedFrames is a running total, so an unchanged value means the last quiet sound was not
  // limited in a single frame.
  EXPECT_EQ(mixer.LimitedFrames(), limited);
  const std::vector<float> mix = stage.Mix();
  // The last second of the recording, as long as the first one and also beginning with the frame
  // on which its sound was started, so the two line up sample for sample.
  const std::vector<float> again(mix.end() - static_cast<std::ptrdiff_t>(alone.size()), mix.end());
  EXPECT_EQ(again, alone) << "bit for bit";
}

TEST(AudioSourceDataTest, PlaysOnAwakeFromSceneData) {
  TestWorld world;
  world.Load(TestData()
                 .Shared("shared/audio.json", R"([
                     {"name": "Tone", "type": "AudioClip", "recipe": {"layers": [{"duration": 0.5}]}},
                     {"name": "Mixer", "type": "AudioMixer", "master": {"children": [{"name": "Music", "volume": 0.25}]}}])")
                 .Scene("Game", R"({"objects": [{"name": "Radio", "components": [
                     {"type": "AudioSource", "clip": "Tone", "loop": true, "output": "Mixer:Music"}]}]})"));
  // Nothing here calls Play: the source has to start by itself, because the scene data leaves
  // play-on-awake at its default.
  world.Start();
  world.StepFrames(2);
  const auto* source = engine::FindObjectOfType<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_TRUE(source->Loop());
  ASSERT_NE(source->OutputAudioMixerGroup(), nullptr);
  EXPECT_EQ(source->OutputAudioMixerGroup()->Path(), "Master/Music");
}

}  // namespace
