/*
 * Plays cues through the audio system in a stepped test world and judges the result by the source
 * objects that appear under the system's parent transform. The fixture loads one set of data,
 * starts the world and then initializes the system, which has to come before any cue because it
 * makes that parent. A cue with `useDifferentAudioSource` keeps one source and restarts it, while
 * an ordinary cue gets a new source per play that goes away with its clip. Time moves only when a
 * test steps the world, so lifetimes can be checked against the half-second clips.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/core/Variables.h"
#include "game/services/audio/AudioData.h"
#include "game/services/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Audio::AudioData;
using Brenvik::Systems::Core::ReactiveVariables::BoolVariable;
using testing_support::TestData;
using testing_support::TestWorld;
using Tumbix3D::Systems::Audio::AudioSystem;

// Beep and Boop are separate clips, so a test can tell which variant played. Music is the
// dedicated, looping cue with a volume range wide enough to show a new draw. Shot is the ordinary
// cue: its variant 0 has no key and plays Boop, and its variant "heavy" plays Beep.
TestData AudioData_() {
  TestData data;
  data.Shared("shared/audio.json", R"([
      {"name": "Beep", "type": "AudioClip", "recipe": {"layers": [{"wave": "Sine", "frequency": 440, "volume": 0.5, "duration": 0.5}]}},
      {"name": "Boop", "type": "AudioClip", "recipe": {"layers": [{"wave": "Square", "frequency": 220, "volume": 0.5, "duration": 0.5}]}},
      {"name": "Mixer", "type": "AudioMixer", "master": {"name": "Master", "children": [{"name": "Music"}, {"name": "SFX"}]}},
      {"name": "Muted", "type": "BoolVariable", "val": true},
      {"name": "Sound", "type": "AudioSystem", "audioSourceTemplate": "Source", "audioMixer": "Mixer"},
      {"name": "Music", "type": "AudioData", "audioSystem": "Sound", "mixerChannel": "Music", "useDifferentAudioSource": true,
       "isLoop": true, "sounds": [{"clips": [{"clip": "Beep", "volumeRange": [0.2, 0.9], "pitchRange": [1, 1]}]}]},
      {"name": "Shot", "type": "AudioData", "audioSystem": "Sound", "mixerChannel": "SFX",
       "sounds": [{"clips": [{"clip": "Boop", "volumeRange": [1, 1], "pitchRange": [1, 1]}]},
                  {"langKey": "heavy", "clips": [{"clip": "Beep", "volumeRange": [1, 1], "pitchRange": [1, 1]}]}]}
    ])")
      .Template("Source", R"({"name": "Source", "components": [{"type": "AudioSource", "playOnAwake": false},
                                                              {"type": "AudioSourceMute", "_muted": "Muted"}]})");
  return data;
}

class AudioSystemTest : public testing::Test {
 protected:
  AudioSystemTest() {
    world.Load(AudioData_()).Start();
    system().Initialize();
  }
  AudioSystem& system() { return *world.Assets().Find<AudioSystem>("Sound"); }
  AudioData& Cue(const char* name) { return *world.Assets().Find<AudioData>(name); }
  std::size_t Sources() { return system().AudioSourcesParent()->ChildCount(); }
  // Sources are indexed in the order they were made, and `i` must be below Sources(). When one
  // ends, those after it move down.
  engine::AudioSource& Source(std::size_t i) {
    return *system().AudioSourcesParent()->Child(i).GetComponent<engine::AudioSource>();
  }

  TestWorld world;
};

TEST_F(AudioSystemTest, InitializingMakesTheSourcesParentAndReportsReady) {
  ASSERT_NE(system().AudioSourcesParent(), nullptr);
  EXPECT_EQ(system().AudioSourcesParent()->Name(), "AudioSourcesParent");
  EXPECT_TRUE(system().IsInitialized()) << "so a sequence that lists the audio system can finish";
}

TEST_F(AudioSystemTest, ADedicatedCueReusesItsSourceAndRestartsIt) {
  // A fixed seed makes both volume draws from 0.2 to 0.9 the same on every run, so the comparison
  // below cannot fail by chance.
  engine::Random::Seed(4);
  Cue("Music").Play();
  // Lets the clip get past its beginning; otherwise a restart could not be seen in Time().
  world.StepSeconds(0.2);
  const float firstVolume = Source(0).Volume();
  const float firstTime = Source(0).Time();
  Cue("Music").Play();
  EXPECT_EQ(Sources(), 1u);
  EXPECT_NE(Source(0).Volume(), firstVolume) << "a new volume per play";
  EXPECT_LT(Source(0).Time(), firstTime) << "restarted";
  EXPECT_EQ(Source(0).OutputAudioMixerGroup()->Name(), "Music");
  EXPECT_TRUE(Source(0).Loop());
}

TEST_F(AudioSystemTest, EachPlayOfAnOrdinaryCueHasItsOwnSourceUntilTheClipEnds) {
  Cue("Shot").Play();
  world.StepSeconds(0.2);
  Cue("Shot").Play();
  EXPECT_EQ(Sources(), 2u);
  // The plays begin at 0 and 0.2 s and last 0.5 s each. At 0.55 s the first has ended and the
  // second runs until 0.7 s; at 0.8 s both are gone.
  world.StepSeconds(0.35);
  EXPECT_EQ(Sources(), 1u) << "the first one is gone when its clip ended";
  world.StepSeconds(0.25);
  EXPECT_EQ(Sources(), 0u);
}

TEST_F(AudioSystemTest, StopSilencesADedicatedCueAndStopAllClearsThem) {
  Cue("Music").Play();
  Cue("Music").Stop();
  // The children are counted after a frame, when the stopped source has left the parent.
  world.StepFrames(1);
  EXPECT_EQ(Sources(), 0u);
  EXPECT_EQ(system().DedicatedSourceCount(), 0u);
  Cue("Music").Play();
  Cue("Shot").Play();
  system().StopAll();
  // StopAll must also forget the dedicated source, so this play makes a new one. After the frame
  // the old music source is gone, which leaves the new one and the shot.
  Cue("Music").Play();
  world.StepFrames(1);
  EXPECT_EQ(Sources(), 2u) << "one music source, and the shot that StopAll leaves alone";
}

TEST_F(AudioSystemTest, StoppingAnOrdinaryCueAndUnknownVariantsAreReported) {
  Cue("Shot").Stop();
  EXPECT_TRUE(
      world.Log().Contains(": You are trying to stop a sound that does not using a different audio source every time"));
  // The refused Stop above made no source, so this play is source 0. An unknown key is logged and
  // falls back to the first variant instead of staying silent.
  Cue("Shot").Play("missing");
  EXPECT_TRUE(world.Log().Contains(": The sound with lang key missing does not exist"));
  EXPECT_EQ(Source(0).Clip(), world.Assets().FindAsset("Boop")) << "variant 0 plays instead";
  // No time has passed, so the fallback shot still holds index 0 and this one is source 1.
  Cue("Shot").Play("heavy");
  EXPECT_EQ(Source(1).Clip(), world.Assets().FindAsset("Beep"));
}

TEST_F(AudioSystemTest, SourcesFollowTheSoundSetting) {
  Cue("Music").Play();
  EXPECT_FALSE(Source(0).Mute());
  // The variable works the opposite way to its name: true lets sound through and false mutes. The
  // source follows while it plays, with no new Play.
  world.Assets().Find<BoolVariable>("Muted")->SetValue(false);
  EXPECT_TRUE(Source(0).Mute()) << "false means the game is silenced";
  world.Assets().Find<BoolVariable>("Muted")->SetValue(true);
  EXPECT_FALSE(Source(0).Mute());
  EXPECT_TRUE(Source(0).IsPlaying()) << "without restarting";
}

TEST_F(AudioSystemTest, ASourceMadeWhileTheGameIsSilencedStartsMuted) {
  // Set before any source exists, so there is no later change to react to and each source has to
  // read the value itself.
  world.Assets().Find<BoolVariable>("Muted")->SetValue(false);
  Cue("Shot").Play();
  Cue("Music").Play();
  EXPECT_TRUE(Source(0).Mute()) << "muted when it is enabled, before any change of the setting";
  EXPECT_TRUE(Source(1).Mute());
}

TEST(AudioSystemData, AVariantWithoutClipsIsADataError) {
  TestWorld world;
  // TryLoad hands the errors back, so the message can be checked for the index of the variant at
  // fault.
  const auto errors = world.TryLoad(TestData().Shared("shared/a.json", R"([
      {"name": "Empty", "type": "AudioData", "sounds": [{"clips": []}]}])"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(std::string(errors[0].what()).find("sounds[0] has no clips"), std::string::npos);
}

}  // namespace
