#include <gtest/gtest.h>

#include "engine/app/GameHook.h"
#include "engine/app/RunReport.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/level/PlayerSpawner.h"
#include "tests/game/level/LevelTestData.h"

namespace {

using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Events::Vector3Event;
using level_test::LevelEntry;
using testing_support::TestWorld;

class LevelRecordTest : public testing::Test {
 protected:
  LevelRecordTest() {
    world
        .Load(level_test::LevelData(LevelEntry(R"(["P30", "P40"])") + "," + LevelEntry(R"(["P50"])"),
                                    R"(, {"name": "Record", "type": "LevelRecord", "_levelGenerator": "Generator",
                                        "_onLevelEnd": "LevelEnd", "_onEnemyKilled": "EnemyKilled"})"))
        .Start(0);
  }
  void Raise(const char* channel) { world.Assets().Find<SimpleEvent>(channel)->Invoke(); }
  void End(bool won) { world.Assets().Find<BoolEvent>("LevelEnd")->Invoke(won); }
  void Kill() { world.Assets().Find<Vector3Event>("EnemyKilled")->Invoke(engine::Vec3(0.0f)); }
  // The tank onto the first platform, stopped there, and the clear's delay waited out.
  void ClearFirstPlatform() {
    world.Assets().Find<Brenvik::PlayerSpawner>("Spawner")->player->GetTransform().SetPosition(engine::Vec3(0.0f));
    world.StepFrames(3);
    Raise("TankStopped");
    world.StepSeconds(1.1);
  }
  engine::Json Levels() {
    engine::RunReport report;
    engine::GameHook::Registered()->AddToReport(world.World(), report);
    return report.ToJson()["levels"];
  }

  TestWorld world;
};

TEST_F(LevelRecordTest, EachLevelBuiltIsAnEntryWithHowItEnded) {
  Raise("WhenToHandle");
  ClearFirstPlatform();
  Kill();
  Kill();
  End(true);
  Kill();
  world.StepSeconds(1.0);
  Raise("Restart");
  world.StepSeconds(0.5);
  End(false);
  Raise("Continue");
  Raise("Restart");
  world.StepSeconds(0.25);

  const engine::Json levels = Levels();
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels[0]["level"], 0);
  EXPECT_EQ(levels[0]["tableIndex"], 0);
  EXPECT_EQ(levels[0]["platforms"], 2);
  EXPECT_EQ(levels[0]["platformsCleared"], 1);
  EXPECT_EQ(levels[0]["result"], "won");
  EXPECT_EQ(levels[0]["kills"], 2) << "a kill after the end does not count";
  EXPECT_NEAR(levels[0]["seconds"].get<double>(), 1.15, 0.05);
  EXPECT_EQ(levels[1]["result"], "failed");
  EXPECT_NEAR(levels[1]["seconds"].get<double>(), 0.5, 0.02);
  EXPECT_EQ(levels[1]["platformsCleared"], 0);
  EXPECT_EQ(levels[2]["level"], 1);
  EXPECT_EQ(levels[2]["tableIndex"], 1);
  EXPECT_EQ(levels[2]["platforms"], 1);
  EXPECT_EQ(levels[2]["result"], "unfinished") << "left by a restart";
  EXPECT_EQ(levels[2]["seconds"], 0.0);
  EXPECT_EQ(levels[3]["result"], "unfinished");
  EXPECT_NEAR(levels[3]["seconds"].get<double>(), 0.25, 0.02) << "still running: its time until now";
}

TEST(LevelRecord, DataWithoutARecordReportsNoLevels) {
  TestWorld bare;
  bare.Load(level_test::LevelData(LevelEntry(R"(["P30"])"))).Start(0);
  bare.Assets().Find<SimpleEvent>("WhenToHandle")->Invoke();
  engine::RunReport report;
  engine::GameHook::Registered()->AddToReport(bare.World(), report);
  EXPECT_EQ(report.ToJson()["levels"], engine::Json::array());
}

}  // namespace
