/*
 * Checks what the registered game hook offers the engine: its command-line flags and what it adds
 * to a run report. The fixture loads a few event channels and variables and starts the world; a
 * test then raises channels or sets a value and reads the report. Report fills a new RunReport on
 * each call, so two calls show the state at two moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/GameFlag.h"
#include "engine/app/GameHook.h"
#include "engine/app/RunReport.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "support/TestWorld.h"

namespace {

using namespace Brenvik::Systems::Core::Events;
using namespace Brenvik::Systems::Core::ReactiveVariables;
using testing_support::TestData;
using testing_support::TestWorld;

const char* kAssets = R"([
  {"name": "Started", "type": "SimpleEvent"},
  {"name": "Never", "type": "IntEvent"},
  {"name": "LevelEnd", "type": "BoolEvent"},
  {"name": "CurrentLevel", "type": "IntVariable", "val": 2},
  {"name": "Muted", "type": "BoolVariable", "val": true},
  {"name": "ReloadTime", "type": "FloatVariable", "val": 1.5},
  {"name": "PlayerName", "type": "StringVariable", "val": "Ace"},
  {"name": "Spawn", "type": "Vector3Variable", "val": [1, 2, 3]}
])";

engine::GameHook& Hook() {
  engine::GameHook* hook = engine::GameHook::Registered();
  if (hook == nullptr) throw std::logic_error("the game registers its hook");
  return *hook;
}

class GameHook : public testing::Test {
 protected:
  GameHook() { world.Load(TestData().Shared("shared/assets.json", kAssets)).Start(); }

  engine::Json Report() {
    engine::RunReport report;
    Hook().AddToReport(world.World(), report);
    return report.ToJson();
  }

  TestWorld world;
};

TEST_F(GameHook, ListsTheGameFlagsInHelpOrder) {
  std::vector<std::string> names;
  for (const engine::GameFlag* flag : Hook().Flags()) names.push_back(flag->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"--level", "--levels", "--autoplay", "--bot-skill", "--record", "--input"}));
}

TEST_F(GameHook, ReportCountsTheRaisedChannelsAndListsEveryVariable) {
  world.Assets().Find<SimpleEvent>("Started")->Invoke();
  world.Assets().Find<SimpleEvent>("Started")->Invoke();
  world.Assets().Find<BoolEvent>("LevelEnd")->Invoke(false);
  const engine::Json report = Report();
  // "Never" is in the data but was not raised, so it has no entry instead of a zero; LevelEnd
  // counts its raise although the value sent was false.
  EXPECT_EQ(report["channels"], (engine::Json{{"Started", 2}, {"LevelEnd", 1}}));
  // Comparing the dumped text also pins the order, which is that of the data, and the number
  // forms: the int stays 2 while the vector's 1 reads 1.0.
  EXPECT_EQ(report["variables"].dump(),
            R"({"CurrentLevel":2,"Muted":true,"ReloadTime":1.5,"PlayerName":"Ace","Spawn":{"x":1.0,"y":2.0,"z":3.0}})");
}

TEST_F(GameHook, StateHashFollowsTheVariables) {
  const engine::Json before = Report();
  // Two reports with no change between them must agree, or the difference checked below would
  // prove nothing.
  EXPECT_EQ(Report()["stateHash"], before["stateHash"]);
  world.Assets().Find<FloatVariable>("ReloadTime")->SetValEventless(1.25f);
  EXPECT_NE(Report()["stateHash"], before["stateHash"]);
}

}  // namespace
