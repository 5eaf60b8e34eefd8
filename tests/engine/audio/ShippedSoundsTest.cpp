/*
 * Loads the game's own assets and checks that its sounds suit their use: clip lengths, levels,
 * loop seams and the mixer's groups. The fixture loads them afresh for each test, and the tests
 * then look clips and mixer up by name, so renaming an asset means changing the name here too.
 * Nothing is played.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "support/TestWorld.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using testing_support::Peak;
using testing_support::Rms;

class ShippedSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto errors = world_.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS);
    // A load error fails the test without ending it, so the checks below still run on whatever was
    // loaded.
    for (const auto& error : errors) ADD_FAILURE() << error.what();
  }

  testing_support::TestWorld world_;
};

TEST_F(ShippedSoundsTest, EveryCueHasAClipOfAFittingLength) {
  // Lengths are in seconds and both bounds are allowed.
  const struct {
    const char* clip;
    float shortest;
    float longest;
  } cues[] = {
      {"ShotClip", 0.05f, 0.3f},
      {"ReloadClip", 0.3f, 1.5f},
      {"MissileLaunchClip", 0.5f, 2.0f},
      {"ExplosionClip", 1.0f, 3.0f},
      {"MetalHitClip", 0.1f, 1.0f},
      {"BodyHitClip", 0.05f, 0.5f},
      {"BossEntranceClip", 2.0f, 6.0f},
      {"LevelMusicClip", 5.0f, 30.0f},
      {"BossMusicClip", 5.0f, 30.0f},
      {"LightShotClip", 0.05f, 0.2f},
      {"HeavyShotClip", 0.1f, 0.5f},
      {"TankCannonClip", 0.5f, 2.0f},
      {"RocketLaunchClip", 0.3f, 1.0f},
      {"MissileBlastClip", 0.8f, 2.0f},
      {"BarrelBlastClip", 0.8f, 2.5f},
      {"UIClickClip", 0.02f, 0.1f},
      {"VictoryStingerClip", 2.0f, 5.0f},
      {"FailStingerClip", 2.0f, 5.0f},
      {"TankEngineClip", 0.5f, 4.0f},
      {"SandsMusicClip", 5.0f, 30.0f},
      {"FrostMusicClip", 5.0f, 30.0f},
      // These two play from their effects, which are gone after 0.85 s and 1.4 s.
      {"GrenadeBlastClip", 0.3f, 0.8f},
      {"FireSplashClip", 0.5f, 1.3f},
      {"ArmourHitClip", 0.2f, 1.0f},
  };
  for (const auto& cue : cues) {
    SCOPED_TRACE(cue.clip);
    const auto* clip = world_.Assets().Find<engine::AudioClip>(cue.clip);
    // The lines below dereference the clip, so a missing one ends the test and later cues go
    // unchecked.
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Length(), cue.shortest);
    EXPECT_LE(clip->Length(), cue.longest);
    const auto& samples = clip->Data()->samples;
    // Rules out a clip that is silent or nearly so; the next line keeps it within full scale.
    EXPECT_GT(Rms(samples), 0.02);
    EXPECT_LE(Peak(samples), 1.0f);
  }
}

TEST_F(ShippedSoundsTest, MusicLoopsJoinWithoutAClick) {
  for (const char* name : {"LevelMusicClip", "BossMusicClip", "SandsMusicClip", "FrostMusicClip",
                           "SandScorpionMusicClip", "StormFortressMusicClip", "TankEngineClip", "RotorClip"}) {
    SCOPED_TRACE(name);
    const auto& samples = world_.Assets().Find<engine::AudioClip>(name)->Data()->samples;
    // A loop jumps from its last sample straight to its first, and a large step there would be
    // heard as a click.
    EXPECT_LT(std::fabs(samples.front() - samples.back()), 0.05f);
  }
}

TEST_F(ShippedSoundsTest, TheMixerHasABusForMusicAndForEachKindOfEffect) {
  const auto* mixer = world_.Assets().Find<engine::AudioMixer>("GameMixer");
  ASSERT_NE(mixer, nullptr);
  for (const char* group : {"Music", "SFX", "Weapons", "Explosions", "Impacts"}) {
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    EXPECT_EQ(mixer->FindMatchingGroups(group).size(), group == std::string("SFX") ? 4u : 1u) << group;
  }
}

}  // namespace
