/*
 * Checks which level the game starts at when a save file and the --level flag may both name one.
 * The fixture writes a save, loads the shipped assets and notes the value of CurrentLevel at each
 * raise of WhenToHandle; a test then parses a command line, gives it to the hook and starts the
 * world. The last two tests call StartAtLevel directly on small data without a storage system.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/GameHook.h"
#include "engine/platform/AppDataDirectory.h"
#include "game/app/StartLevel.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using testing_support::TestData;
using testing_support::TestWorld;

// Takes flags that must parse: for any other outcome the expectation fails first, and std::get
// then throws, which ends the test.
engine::CommandLine Parsed(std::vector<const char*> arguments) {
  auto parsed = engine::ParseCommandLine(arguments);
  EXPECT_TRUE(std::holds_alternative<engine::CommandLine>(parsed));
  return std::get<engine::CommandLine>(std::move(parsed));
}

// The shipped game's start-up with a save file that holds level 7.
class StartLevel : public testing::Test {
 protected:
  StartLevel() {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // Each saved value is itself JSON text inside a JSON string, hence the escaped quotes around
    // val.
    std::ofstream(dataDir / "data.pv") << R"({"CurrentLevel":"{\"val\":7}"})";
    engine::AppDataDirectory::Configure(dataDir);
    EXPECT_TRUE(world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS).empty());
    currentLevel = world.Assets().Find<IntVariable>("CurrentLevel");
    // The level sequence starts on WhenToHandle: what it reads is the level at that raise.
    world.Assets().Find<SimpleEvent>("WhenToHandle")->Subscribe(engine::Callback<>::Function([this] {
      levelsSeenByTheLevelSequence.push_back(currentLevel->Value());
    }));
  }
  ~StartLevel() override {
    // The data directory is a process-wide setting, so it is unset before the folder goes; later
    // tests must not be left pointing at it.
    engine::AppDataDirectory::Configure(std::nullopt);
    fs::remove_all(dataDir);
  }

  void SetUpAndStart(const engine::CommandLine& line) {
    // The hook gets the command line before the world starts, as the level must be settled by the
    // first WhenToHandle.
    engine::GameHook::Registered()->SetUp(world.World(), line);
    world.Start();
    world.StepFrames(2);
  }

  const fs::path dataDir = fs::temp_directory_path() / ("ironcourse-start-level-" + std::to_string(::getpid()));
  TestWorld world;
  IntVariable* currentLevel = nullptr;
  std::vector<int> levelsSeenByTheLevelSequence;
};

TEST_F(StartLevel, WithoutTheFlagTheSavedLevelIsPlayed) {
  SetUpAndStart(Parsed({}));
  EXPECT_EQ(levelsSeenByTheLevelSequence, std::vector<int>{7});
}

TEST_F(StartLevel, TheFlagWinsOverTheSaveBeforeTheLevelSequenceReadsIt) {
  int notifications = 0;
  // Added before SetUpAndStart, or a change made during set-up would go unheard. The check asks
  // for at least one call, since loading the save may notify as well.
  currentLevel->onValueChanged.Add(engine::Callback<>::Function([&] { ++notifications; }));
  SetUpAndStart(Parsed({"--level", "3"}));
  EXPECT_EQ(levelsSeenByTheLevelSequence, std::vector<int>{3});
  EXPECT_EQ(currentLevel->Value(), 3);
  EXPECT_GE(notifications, 1) << "observers of the level hear the start level as they hear the loaded one";
}

TEST(StartLevelData, DataWithoutAStorageSystemStartsAtTheLevelAtOnce) {
  TestWorld world;
  world.Load(
      TestData().Shared("shared/variables.json", R"([{"name": "CurrentLevel", "type": "IntVariable", "val": 1}])"));
  // The world is never started here, so the value must be in place as soon as the call returns.
  Brenvik::StartAtLevel(world.Assets(), 4);
  EXPECT_EQ(world.Assets().Find<IntVariable>("CurrentLevel")->Value(), 4);
}

TEST(StartLevelData, DataWithoutTheLevelVariableIsAClearError) {
  TestWorld world;
  // An IntVariable does exist, but under another name, so the lookup has to go by name and not by
  // type alone.
  world.Load(TestData().Shared("shared/variables.json", R"([{"name": "Level", "type": "IntVariable"}])"));
  try {
    Brenvik::StartAtLevel(world.Assets(), 4);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "--level needs the IntVariable \"CurrentLevel\" in the data");
  }
}

}  // namespace
