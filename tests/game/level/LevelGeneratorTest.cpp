/*
 * Loads level tables written as inline JSON into a test world and checks what the level generator
 * and the player spawner leave in the scene. A test sets its variables first and then raises a
 * channel; the build is finished when that call returns, so results are read without stepping
 * frames. Platforms, end pieces and the tank all hang under one level parent, with the tank as its
 * last child, which the name and position lists count on.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/level/LevelEnvironmentConfig.h"
#include "game/level/LevelGenerator.h"
#include "game/level/Platform.h"
#include "game/level/PlayerSpawner.h"
#include "tests/game/level/LevelTestData.h"

namespace {

using Brenvik::LevelGenerator;
using Brenvik::Platform;
using Brenvik::PlayerSpawner;
using Brenvik::Systems::Core::Events::SceneObjectEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using level_test::LevelData;
using level_test::LevelEntry;
using testing_support::TestWorld;

// The constructor loads and starts the world but raises no level channel, so a test can set
// `CurrentLevel` or `SelectedPlayer` before the first `Run`.
class LevelWorld {
 public:
  explicit LevelWorld(const std::string& levels) { world.Load(LevelData(levels)).Start(0); }

  // The default channel builds the current level; "Restart" and "Continue" reach the same level
  // handler by their own channels.
  void Run(const char* channel = "WhenToHandle") { world.Assets().Find<SimpleEvent>(channel)->Invoke(); }
  IntVariable& Variable(const char* name) { return *world.Assets().Find<IntVariable>(name); }
  SimpleEvent& Channel(const char* name) { return *world.Assets().Find<SimpleEvent>(name); }
  // Dereferences the level parent, so it needs a built level. The empty-table test asks
  // `GetLevelParent` directly, because there it is null.
  engine::Transform& Parent() { return *LevelGenerator::GetLevelParent(); }
  engine::SceneObject* Tank() { return world.Assets().Find<PlayerSpawner>("Spawner")->player.Get(); }
  std::vector<float> ChildZ() {
    std::vector<float> z;
    for (std::size_t i = 0; i < Parent().Owner().ChildCount(); ++i)
      z.push_back(Parent().Owner().Child(i).GetTransform().Position().z);
    return z;
  }
  std::vector<std::string> ChildNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Parent().Owner().ChildCount(); ++i) names.push_back(Parent().Owner().Child(i).Name());
    return names;
  }

  TestWorld world;
};

TEST(LevelGenerator, LaysThePlatformsOneDistanceAfterAnotherAndTheEndPiecesAfterTheLast) {
  LevelWorld level(LevelEntry(R"(["P30", "P40", "P50"])", R"(, "desertEmptyEnd": true, "forestEmptyEnd": true)"));
  level.Run();
  EXPECT_EQ(level.Parent().Owner().Name(), "LevelParent");
  EXPECT_EQ(level.Parent().Position(), engine::Vec3(0.0f));
  EXPECT_EQ(level.ChildNames(), (std::vector<std::string>{"P30(Clone)", "P40(Clone)", "P50(Clone)", "DesertEnd(Clone)",
                                                          "ForestEnd(Clone)", "Tank(Clone)"}));
  // Each platform starts where the distances before it end: 0, then 30, then 30 + 40 = 70, and the
  // end pieces at 70 + 50 = 120. The closing -10 is the tank, from the spawner's
  // `_playerPosition`.
  EXPECT_EQ(level.ChildZ(), (std::vector<float>{0.0f, 30.0f, 70.0f, 120.0f, 120.0f, -10.0f}))
      << "both end pieces stand where a fourth platform would";
  // Stops at five to leave out the sixth child, the tank, which the spawner turns by 90 degrees.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(level.Parent().Owner().Child(i).GetTransform().Rotation(), engine::kIdentityRotation);
  }
  const std::vector<engine::Ref<Platform>>& built =
      level.world.Assets().Find<LevelGenerator>("Generator")->Built().platforms;
  ASSERT_EQ(built.size(), 3u);
  EXPECT_EQ(built[0]->onPlatformCleared, &level.Channel("PlatformCleared"));
  EXPECT_EQ(built[2]->onPlatformCleared, &level.Channel("LevelComplete")) << "the last platform completes the level";
  // The template says 1.0 for every platform; the generator replaces it on the last one, and the
  // middle one keeps it.
  EXPECT_FLOAT_EQ(built[2]->Delay(), 2.3f);
  EXPECT_FLOAT_EQ(built[1]->Delay(), 1.0f);
}

TEST(LevelGenerator, TheTableIndexPlaysEveryEntryOnceThenRepeatsFromTheSecond) {
  struct Case {
    int count;
    std::vector<int> levels;
    std::vector<std::optional<int>> entries;
  };
  // Levels below the count map to themselves. From there on the rows follow the remainder, with 0
  // replaced by 1: for five entries, level 7 gives 2, while 5 and 10 give remainder 0 and so entry
  // 1. A table of one has no second entry and stays at 0, negative levels give 0, and an empty
  // table gives no index at all.
  const Case cases[] = {
      {5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 1, 1, 2, 3, 4, 1, 1}},
      {2, {0, 1, 2, 3, 4}, {0, 1, 1, 1, 1}},
      {1, {0, 1, 2, 7}, {0, 0, 0, 0}},
      {5, {-1, -5, -6}, {0, 0, 0}},
      {0, {0, 3, -1}, {std::nullopt, std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
      EXPECT_EQ(LevelGenerator::TableIndex(c.levels[i], c.count), c.entries[i])
          << "level " << c.levels[i] << " of a table of " << c.count;
    }
  }
}

TEST(LevelGenerator, BuildsTheEntryOfTheLevelWithItsSkyAndFogColour) {
  // `LevelEntry` already writes "EnvA", and the extra member comes after it, so the second entry
  // holds the "environment" key twice. The test relies on the later value being the one that is
  // read.
  const std::string five = LevelEntry(R"(["P30"])") + "," + LevelEntry(R"(["P40"])", R"(, "environment": "EnvB")") +
                           "," + LevelEntry(R"(["P50"])") + "," + LevelEntry(R"(["P30"])") + "," +
                           LevelEntry(R"(["P30"])");
  LevelWorld level(five);
  // All three numbers lead to entry 1 of five: 1 directly, 5 and 10 through a remainder of 0 that
  // becomes 1.
  for (const int number : {1, 5, 10}) {
    level.Variable("CurrentLevel").SetValue(number);
    level.Run("Restart");
    EXPECT_EQ(level.ChildNames().front(), "P40(Clone)") << "level " << number;
    EXPECT_EQ(engine::RenderSettings::Skybox(), level.world.Assets().Find<engine::Material>("SkyB")) << number;
    EXPECT_EQ(engine::RenderSettings::FogColor(), level.world.Assets().Find<LevelEnvironmentConfig>("EnvB")->fogColor)
        << number;
  }
  // Continue moves the level from 10 to 11, and 11 % 5 = 1 is the P40 entry again. The next one
  // gives 12 % 5 = 2, the P50 entry, which also brings the sky back to that of EnvA.
  level.Run("Continue");
  EXPECT_EQ(level.Variable("CurrentLevel").Value(), 11);
  EXPECT_EQ(level.ChildNames().front(), "P40(Clone)");
  level.Run("Continue");
  EXPECT_EQ(level.ChildNames().front(), "P50(Clone)");
  EXPECT_EQ(engine::RenderSettings::Skybox(), level.world.Assets().Find<engine::Material>("SkyA"));
}

TEST(LevelGenerator, RestartAndContinueLeaveOneLevelParentAndOneTank) {
  LevelWorld level(LevelEntry(R"(["P30", "P40"])") + "," + LevelEntry(R"(["P50"])"));
  level.Run();
  for (const char* channel : {"Restart", "Restart", "Continue"}) {
    level.Run(channel);
    // Checked before a frame has passed, so an old level parent whose removal waits for the end of
    // the frame would be counted as a second one.
    EXPECT_EQ(level_test::RootsNamed(level.world.Scenes(), "LevelParent"), 1) << channel << ", within the frame";
    // `Tank` is the one template here with a Rigidbody, so the number of bodies is the number of
    // tanks.
    EXPECT_EQ(engine::FindObjectsOfType<engine::Rigidbody>().size(), 1u) << channel;
    // Repeats the checks after a frame, when removals put off by the restart have been carried out
    // and must not have taken the new level with them.
    level.world.StepFrames(1);
    EXPECT_EQ(level_test::RootsNamed(level.world.Scenes(), "LevelParent"), 1) << channel;
    EXPECT_EQ(engine::FindObjectsOfType<engine::Rigidbody>().size(), 1u) << channel;
    ASSERT_NE(level.Tank(), nullptr);
    EXPECT_EQ(level.Tank()->Parent(), &level.Parent().Owner()) << "the tank stands under the new level";
  }
  EXPECT_EQ(level.ChildNames().front(), "P50(Clone)");
}

TEST(LevelGenerator, AnEmptyTableBuildsNothingAndTheSequenceStillCompletes) {
  LevelWorld level("");
  int handled = 0;
  // Subscribed before the run, because the sequence completes within the `Invoke` call.
  level.Channel("AllSystemsHandled").Subscribe(SimpleEvent::Handler::Function([&] { ++handled; }));
  level.Run();
  EXPECT_TRUE(level.world.Log().Contains("The level table has no levels: level 0 is not built"));
  EXPECT_EQ(LevelGenerator::GetLevelParent(), nullptr);
  EXPECT_EQ(handled, 1);
}

TEST(LevelGenerator, FaultsOfAnEntryAreReportedWithTheLevelAndTheRestIsBuilt) {
  struct Case {
    const char* what;
    std::string entry;
    const char* error;
    std::vector<std::string> built;
  };
  const Case cases[] = {
      {"an empty platform entry",
       LevelEntry(R"([null, "P40"])"),
       "Level 3 (table entry 0): platform 0 is empty; it is left out",
       {"P40(Clone)"}},
      {"a template without a Platform",
       LevelEntry(R"(["P30", "Plain", "P40"])"),
       "Level 3 (table entry 0): platform 1 (\"Plain\") has no Platform component; it is left out",
       {"P30(Clone)", "P40(Clone)"}},
      {"no platform at all",
       LevelEntry(R"([])", R"(, "desertEmptyEnd": true)"),
       "Level 3 (table entry 0): it has no platform to build",
       {"DesertEnd(Clone)"}},
      {"no platform that can be built",
       LevelEntry(R"([null])", R"(, "forestEmptyEnd": true)"),
       "Level 3 (table entry 0): it has no platform to build",
       {"ForestEnd(Clone)"}},
      {"a boss level without a boss",
       LevelEntry(R"(["P30"])", R"(, "hasLevelBoss": true)"),
       "Level 3 (table entry 0): it ends with a boss but names no boss template",
       {"P30(Clone)"}},
      {"a boss level without a boss finish",
       LevelEntry(R"(["P30"])", R"(, "hasLevelBoss": true, "boss": "Plain")"),
       "Level 3 (table entry 0): it ends with a boss, but its last platform \"P30(Clone)\" is no boss finish",
       {"P30(Clone)"}},
  };
  // Each case needs a world of its own, since its entry is part of the loaded data.
  for (const Case& c : cases) {
    testing_support::TestData data = LevelData(c.entry);
    data.Template("Plain", R"({"name": "Plain"})");
    TestWorld world;
    world.Load(data).Start(0);
    // Level 3 with a table of one entry gives index 0, so the messages have to name two different
    // numbers, the level and the table entry.
    world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(3);
    world.Assets().Find<SimpleEvent>("WhenToHandle")->Invoke();
    EXPECT_TRUE(world.Log().Contains(c.error)) << c.what;
    std::vector<std::string> built;
    const engine::SceneObject& parent = LevelGenerator::GetLevelParent()->Owner();
    // `i + 1 <` skips the last child, the tank, and leaves just what the generator built.
    for (std::size_t i = 0; i + 1 < parent.ChildCount(); ++i) built.push_back(parent.Child(i).Name());
    EXPECT_EQ(built, c.built) << c.what;
    EXPECT_NE(world.Assets().Find<PlayerSpawner>("Spawner")->player.Get(), nullptr)
        << c.what << ": the tank comes all the same";
  }
}

TEST(PlayerSpawner, PlacesTheSelectedTankAndTellsWhoFollowsIt) {
  // The probe's list is static and outlives a world, so positions left by an earlier test would
  // break the comparison below.
  level_test::CreationProbe::positions.clear();
  LevelWorld level(LevelEntry(R"(["P30"])"));
  std::vector<engine::SceneObject*> targets;
  // The subscription must precede the run, as the target is announced while the tank is being
  // spawned.
  level.world.Assets()
      .Find<SceneObjectEvent>("TargetChange")
      ->Subscribe(SceneObjectEvent::Handler::Function([&](engine::SceneObject* tank) { targets.push_back(tank); }));
  level.Variable("SelectedPlayer").SetValue(1);
  level.Run();
  ASSERT_NE(level.Tank(), nullptr);
  EXPECT_EQ(level.Tank()->Name(), "OtherTank(Clone)");
  EXPECT_EQ(level.Tank()->GetTransform().Position(), engine::Vec3(0.0f, 0.0f, -10.0f));
  // The rotation is compared by angle with a tolerance, because its components come out of rounded
  // trigonometry; the position is copied from whole numbers and can be compared exactly.
  EXPECT_LT(engine::AngleBetween(level.Tank()->GetTransform().Rotation(), engine::EulerRotation({0.0f, 90.0f, 0.0f})),
            0.01f);
  // One element means that the tank is announced once, and as the very object the spawner keeps.
  EXPECT_EQ(targets, std::vector<engine::SceneObject*>{level.Tank()});
  EXPECT_EQ(level_test::CreationProbe::positions, std::vector<engine::Vec3>{engine::Vec3(0.0f)})
      << "created at the origin, then moved";
}

TEST(PlayerSpawner, ASelectionThatNamesNoTankSpawnsTheFirstAndIsLeftAsItIs) {
  // With two templates the valid selections are 0 and 1: 2 is the first one past the end, 7 lies
  // further out and -1 is below the range.
  for (const int selected : {2, 7, -1}) {
    LevelWorld level(LevelEntry(R"(["P30"])"));
    level.Variable("SelectedPlayer").SetValue(selected);
    level.Run();
    ASSERT_NE(level.Tank(), nullptr) << selected;
    EXPECT_EQ(level.Tank()->Name(), "Tank(Clone)") << selected;
    EXPECT_TRUE(level.world.Log().Contains("SelectedPlayer is " + std::to_string(selected) +
                                           ", which names none of the 2 tanks; tank 0 is spawned"))
        << selected;
    // The fallback to tank 0 applies to the spawn alone; the variable keeps the value it was
    // given.
    EXPECT_EQ(level.Variable("SelectedPlayer").Value(), selected);
  }
}

}  // namespace
