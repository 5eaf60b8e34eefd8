/*
 * Checks that ChapterMusic plays the piece belonging to the current level's chapter. ChapterData
 * describes a small levels table, its chapters and the music's variants; the fixture starts it,
 * sets CurrentLevel and looks at the audio sources under the AudioSystem's parent to see what
 * plays. Further tests cover stopping after the level has changed, a variant whose name fits no
 * chapter, and the themes in the shipped assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/Variables.h"
#include "game/level/ChapterMusic.h"
#include "game/services/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::ChapterMusic;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using testing_support::TestData;
using testing_support::TestWorld;
using Tumbix3D::Systems::Audio::AudioSystem;

// A table of four levels: the Sands, the Woods, the Storm (no music of its own) and the Sands again;
// the music has a default and a piece for the Sands and the Woods. `music` may replace its variants.
TestData ChapterData(const std::string& variants = R"(
      {"clips": [{"clip": "Fallback"}]}, {"langKey": "Sands", "clips": [{"clip": "Sand"}]},
      {"langKey": "Woods", "clips": [{"clip": "Wood"}]})") {
  // The variants are pasted between the brackets of "sounds", so the argument is a comma-separated
  // list without brackets of its own. The entry without a langKey is the default.
  TestData data;
  data.Shared("shared/music.json", R"([
      {"name": "Fallback", "type": "AudioClip", "recipe": {"layers": [{"duration": 0.5}]}},
      {"name": "Sand", "type": "AudioClip", "recipe": {"layers": [{"duration": 0.5}]}},
      {"name": "Wood", "type": "AudioClip", "recipe": {"layers": [{"duration": 0.5}]}},
      {"name": "Picture", "type": "Sprite"}, {"name": "Sky", "type": "Material", "shader": "Sky"},
      {"name": "Env", "type": "LevelEnvironmentConfig", "skybox": "Sky"},
      {"name": "Sands", "type": "UIChapterConfig", "chapterImage": "Picture"},
      {"name": "Woods", "type": "UIChapterConfig", "chapterImage": "Picture"},
      {"name": "Storm", "type": "UIChapterConfig", "chapterImage": "Picture"},
      {"name": "Table", "type": "LevelsData", "levels": [
        {"chapter": "Sands", "environment": "Env"}, {"chapter": "Woods", "environment": "Env"},
        {"chapter": "Storm", "environment": "Env"}, {"chapter": "Sands", "environment": "Env"}]},
      {"name": "CurrentLevel", "type": "IntVariable", "val": 0},
      {"name": "Sound", "type": "AudioSystem", "audioSourceTemplate": "Source"},
      {"name": "Music", "type": "ChapterMusic", "audioSystem": "Sound", "useDifferentAudioSource": true, "isLoop": true,
       "_levelsData": "Table", "_currentLevel": "CurrentLevel", "sounds": [)" +
                                       variants + "]}]")
      .Template("Source", R"({"name": "Source", "components": [{"type": "AudioSource", "playOnAwake": false}]})");
  return data;
}

// Loads the data, starts the world and initializes the AudioSystem before a test plays anything.
// The assets are looked up by name at each use, so no pointer to them is kept.
class ChapterMusicTest : public testing::Test {
 protected:
  ChapterMusicTest() {
    world.Load(ChapterData()).Start();
    System().Initialize();
  }
  AudioSystem& System() { return *world.Assets().Find<AudioSystem>("Sound"); }
  ChapterMusic& Music() { return *world.Assets().Find<ChapterMusic>("Music"); }
  void PlayLevel(int level) {
    // The number is set before Play, because the chapter is taken from the level that is current
    // when Play is called.
    world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(level);
    Music().Play();
  }
  // A playing piece has a source object of its own under this parent, so the number of children is
  // the number of pieces playing.
  std::size_t Sources() { return System().AudioSourcesParent()->ChildCount(); }
  std::string PlayingClip() {
    // Reads the first source without checking that there is one, so a test has to make sure of the
    // count beforehand.
    return System().AudioSourcesParent()->Child(0).GetComponent<engine::AudioSource>()->Clip()->Name();
  }

  TestWorld world;
};

TEST_F(ChapterMusicTest, PlaysThePieceOfTheLevelsChapter) {
  // Level 2 belongs to Storm, which has no variant, and so falls back to the default. Level 3 is
  // the Sands again and must give the same piece as level 0.
  const struct {
    int level;
    const char* clip;
  } cases[] = {
      {0, "Sand"}, {1, "Wood"}, {2, "Fallback"},
      {3, "Sand"}, {4, "Wood"},  // past the table's end it plays again from its second entry
  };
  for (const auto& c : cases) {
    PlayLevel(c.level);
    ASSERT_EQ(Sources(), 1u) << c.level;
    EXPECT_EQ(PlayingClip(), c.clip) << c.level;
    // The stopped source is gone only after a frame. Without the step, the next pass would count
    // the old source along with the new one.
    System().StopAll();
    world.StepFrames(1);
  }
}

TEST_F(ChapterMusicTest, StopSilencesWhicheverChapterStartedIt) {
  PlayLevel(0);
  // Play began with the Sands' piece, but by the time of Stop the level belongs to the Woods. Stop
  // has to end what is really playing; looking for the Woods' piece would leave the source running
  // and log the message checked below.
  world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(1);
  Music().Stop();
  world.StepFrames(1);
  EXPECT_EQ(Sources(), 0u);
  EXPECT_FALSE(world.Log().Contains("You are trying to stop"));
}

TEST(ChapterMusicData, AVariantNamedAfterNoChapterIsADataError) {
  TestWorld world;
  // The default at index 0 may go without a name, so the one error points at index 1. That the
  // Woods have no variant here is no error.
  const auto errors = world.TryLoad(
      ChapterData(R"({"clips": [{"clip": "Fallback"}]}, {"langKey": "Sandz", "clips": [{"clip": "Sand"}]})"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(std::string(errors[0].what()).find("sounds[1] is named \"Sandz\", which is no chapter"), std::string::npos)
      << errors[0].what();
}

}  // namespace

namespace {

// Each of the three chapters has a level theme and a boss theme of its own.
TEST(ChapterMusicShipped, EveryChapterHasItsOwnLevelAndBossTheme) {
  TestWorld world;
  for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  // Collects the clips across both cues. insert reports false for a clip already present, so the
  // two cues with three chapters each must yield six different clips. Clips are compared as
  // objects, not by how they sound, and just the first clip of each variant is looked at.
  std::set<const engine::AudioClip*> pieces;
  for (const char* cue : {"LevelMusic", "BossMusic"}) {
    const auto* music = world.Assets().Find<ChapterMusic>(cue);
    ASSERT_NE(music, nullptr) << cue;
    for (const char* chapter : {"ChapterSands", "ChapterWoods", "ChapterFrost"}) {
      const auto variant = std::find_if(music->sounds.begin(), music->sounds.end(),
                                        [&](const auto& sounds) { return sounds.langKey == chapter; });
      // Fatal, because the lines below dereference the variant that was found.
      ASSERT_NE(variant, music->sounds.end()) << cue << " " << chapter;
      EXPECT_TRUE(pieces.insert(variant->clips.front().clip).second)
          << cue << " " << chapter << " plays another's piece";
      EXPECT_GT(variant->clips.front().clip->Length(), 5.0f) << "a loop long enough not to tire";
    }
  }
}

}  // namespace
