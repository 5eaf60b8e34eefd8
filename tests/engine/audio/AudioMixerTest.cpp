/*
 * Checks the tree of mixer groups: finding groups by part of their path, multiplying volumes from
 * the root down, and refusing broken data. The fixture loads one mixer without starting the world,
 * and its tests work on that tree. The data errors use a fresh world for each case, so one case's
 * errors cannot show up in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestData;
using testing_support::TestWorld;

// Paths make both the identity and the order of the groups comparable, and readable when a check
// fails.
std::vector<std::string> Paths(const std::vector<engine::AudioMixerGroup*>& groups) {
  std::vector<std::string> paths;
  for (const auto* group : groups) paths.push_back(group->Path());
  return paths;
}

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root has no name in the data, yet its path is "Master". SFX occurs twice, under Master
    // and under UI, to show that a search can find several branches.
    world_.Load(TestData().Shared("shared/mixer.json", R"([{"name": "GameMixer", "type": "AudioMixer", "master": {
        "children": [{"name": "Music", "volume": 0.6},
                     {"name": "SFX", "volume": 0.5, "children": [{"name": "Weapons", "volume": 0.8}, {"name": "FXHits"}]},
                     {"name": "UI", "children": [{"name": "SFX"}]}]}}])"));
    mixer_ = world_.Assets().Find<engine::AudioMixer>("GameMixer");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use mixer_
    // unchecked.
    ASSERT_NE(mixer_, nullptr);
  }

  TestWorld world_;
  engine::AudioMixer* mixer_ = nullptr;
};

// A sub-path matches whole, consecutive parts anywhere in the path, and case counts. "FX"
// therefore finds neither SFX nor FXHits, and "Music/SFX" finds nothing because the two are
// siblings. Results list a parent before its children, and an empty sub-path matches every group.
TEST_F(AudioMixerTest, FindsGroupsWhosePathHoldsTheSubPath) {
  const struct {
    const char* subPath;
    std::vector<std::string> paths;
  } cases[] = {
      {"Master/SFX", {"Master/SFX", "Master/SFX/Weapons", "Master/SFX/FXHits"}},
      {"SFX", {"Master/SFX", "Master/SFX/Weapons", "Master/SFX/FXHits", "Master/UI/SFX"}},
      {"SFX/Weapons", {"Master/SFX/Weapons"}},
      {"Weapons", {"Master/SFX/Weapons"}},
      {"FX", {}},
      {"sfx", {}},
      {"Music/SFX", {}},
      {"",
       {"Master", "Master/Music", "Master/SFX", "Master/SFX/Weapons", "Master/SFX/FXHits", "Master/UI",
        "Master/UI/SFX"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Paths(mixer_->FindMatchingGroups(c.subPath)), c.paths) << c.subPath;
}

TEST_F(AudioMixerTest, GroupVolumesMultiplyDownTheTree) {
  engine::AudioMixerGroup* weapons = mixer_->FindMatchingGroups("Weapons").front();
  // Master sets no volume and counts as 1, so the result is 0.5 * 0.8 = 0.4. Halving Master next
  // gives 0.2.
  EXPECT_FLOAT_EQ(weapons->EffectiveVolume(), 0.5f * 0.8f);
  mixer_->Master().SetVolume(0.5f);
  EXPECT_FLOAT_EQ(weapons->EffectiveVolume(), 0.5f * 0.5f * 0.8f);
  // A negative volume acts as 0. Multiplied as it stands, it would give -0.4 here.
  weapons->Parent()->SetVolume(-1.0f);
  EXPECT_EQ(weapons->EffectiveVolume(), 0.0f);
}

// The first two cases break the mixer itself and need no scene. The others pair a good mixer with
// an AudioSource whose "output" cannot be resolved.
TEST(AudioMixerDataTest, BrokenGroupsAndRoutesAreDataErrors) {
  const std::string mixer = R"({"name": "Mixer", "type": "AudioMixer", "master": {"children": [{"name": "SFX"}]}})";
  const struct {
    const char* what;
    std::string shared;
    std::string scene;
    const char* problem;
  } cases[] = {
      {"twins", R"([{"name": "M", "type": "AudioMixer", "master": {"children": [{"name": "A"}, {"name": "A"}]}}])", "",
       "two groups named \"A\""},
      {"slash", R"([{"name": "M", "type": "AudioMixer", "master": {"children": [{"name": "A/B"}]}}])", "",
       "a name without \"/\""},
      {"no group", "[" + mixer + "]",
       R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "output": "Mixer:Music"}]}]})",
       "has no group matching \"Music\""},
      {"no mixer", "[" + mixer + "]",
       R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "output": "Other:SFX"}]}]})",
       "no shared asset \"Other\""},
      {"no colon", "[" + mixer + "]",
       R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "output": "SFX"}]}]})",
       "\"MixerName:Group/Path\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestWorld world;
    TestData data;
    data.Shared("shared/audio.json", c.shared);
    if (!c.scene.empty()) data.Scene("Game", c.scene);
    const auto errors = world.TryLoad(data);
    // Exactly one error: a broken group or route must not set off follow-up errors. It also guards
    // errors[0] below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(std::string(errors[0].what()).find(c.problem), std::string::npos) << errors[0].what();
  }
}

}  // namespace
