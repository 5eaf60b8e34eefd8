/*
 * Drives one event-to-sound asset through a test world and checks its timing and its use of audio
 * sources. The fixture loads two short clips, two cues that each ask for a source of their own,
 * and an asset that ties them to an event. The test raises the event, lets simulated time pass and
 * looks at the children under the audio system's source parent: their number shows whether sources
 * pile up, and the clip on the first one shows which cue holds it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "game/core/SimpleEvent.h"
#include "game/services/audio/AudioData.h"
#include "game/services/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Audio::AudioData;
using Brenvik::Systems::Core::Events::SimpleEvent;
using testing_support::TestData;
using testing_support::TestWorld;
using Tumbix3D::Systems::Audio::AudioSystem;

// "LevelOver" stops the looping "Music" and plays the "Stinger" half a second later.
class SoundOnEventTest : public testing::Test {
 protected:
  SoundOnEventTest() {
    world
        .Load(TestData()
                  .Shared("shared/audio.json", R"([
      {"name": "Tune", "type": "AudioClip", "recipe": {"layers": [{"duration": 0.5}]}},
      {"name": "Fanfare", "type": "AudioClip", "recipe": {"layers": [{"duration": 1.0}]}},
      {"name": "Sound", "type": "AudioSystem", "audioSourceTemplate": "Source"},
      {"name": "Music", "type": "AudioData", "audioSystem": "Sound", "useDifferentAudioSource": true, "isLoop": true,
       "sounds": [{"clips": [{"clip": "Tune"}]}]},
      {"name": "Stinger", "type": "AudioData", "audioSystem": "Sound", "useDifferentAudioSource": true,
       "sounds": [{"clips": [{"clip": "Fanfare"}]}]},
      {"name": "LevelOver", "type": "SimpleEvent"},
      {"name": "StingerOnLevelOver", "type": "SoundOnEvent", "_event": "LevelOver", "_delay": 0.5,
       "_stop": ["Music"], "_play": "Stinger"}])")
                  .Template("Source",
                            R"({"name": "Source", "components": [{"type": "AudioSource", "playOnAwake": false}]})"))
        .Start();
    System().Initialize();
  }
  AudioSystem& System() { return *world.Assets().Find<AudioSystem>("Sound"); }
  std::size_t Sources() { return System().AudioSourcesParent()->ChildCount(); }
  // Reads child 0 and its clip unchecked, so a test must first assert that exactly one source
  // exists; with several, this would tell about the first alone.
  std::string PlayingClip() {
    return System().AudioSourcesParent()->Child(0).GetComponent<engine::AudioSource>()->Clip()->Name();
  }

  TestWorld world;
};

TEST_F(SoundOnEventTest, StopsAndPlaysItsCuesTheDelayAfterEachRaise) {
  world.Assets().Find<AudioData>("Music")->Play();
  world.Assets().Find<SimpleEvent>("LevelOver")->Invoke();
  // 0.4 s is short of the 0.5 s delay, so neither the stop nor the play may have happened yet.
  world.StepSeconds(0.4);
  ASSERT_EQ(Sources(), 1u);
  EXPECT_EQ(PlayingClip(), "Tune") << "not yet";
  // 0.4 + 0.2 = 0.6 s passes the delay. A loop does not end by itself, so a single source now
  // holding "Fanfare" means "Music" was stopped as well.
  world.StepSeconds(0.2);
  ASSERT_EQ(Sources(), 1u);
  EXPECT_EQ(PlayingClip(), "Fanfare");
  // Raised about 0.1 s into the 1.0 s "Fanfare"; the delayed play falls due at about 0.6 s, while
  // the first run still sounds, so a second source would show here.
  world.Assets().Find<SimpleEvent>("LevelOver")->Invoke();
  world.StepSeconds(0.6);
  EXPECT_EQ(Sources(), 1u) << "the stinger's own source, restarted";
}

}  // namespace
