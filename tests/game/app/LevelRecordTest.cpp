/*
 * Plays short levels by raising the game's event channels by hand and checks the "levels" part of
 * the run report. The fixture's data holds a LevelRecord wired to those channels and to the two
 * health variables; the tests raise the channels, step the world's time and then read one entry
 * per level built. The last two tests use worlds of their own: one without a record, and one with
 * the shipped assets, where each enemy's death list must tell its kind on the EnemyDestroyed
 * channel that the record counts by.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/GameHook.h"
#include "engine/app/RunReport.h"
#include "engine/assets/Template.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/PlayerSpawner.h"
#include "game/vehicles/ExplosiveObject.h"
#include "tests/game/level/LevelTestData.h"

namespace {

using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Events::StringEvent;
using Brenvik::Systems::Core::Events::Vector3Event;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using level_test::LevelEntry;
using testing_support::TestWorld;

class LevelRecordTest : public testing::Test {
 protected:
  // The table gets two levels, the first with two platforms and the second with one, so the
  // platform counts tell which entry was built. The second argument starts with a comma because it
  // continues the list of assets; its channel names must match the strings that the helpers below
  // look up.
  LevelRecordTest() {
    world
        .Load(level_test::LevelData(LevelEntry(R"(["P30", "P40"])") + "," + LevelEntry(R"(["P50"])"),
                                    R"(, {"name": "BulletFired", "type": "SimpleEvent"},
                                        {"name": "MissileLaunch", "type": "SimpleEvent"},
                                        {"name": "EnemyDestroyed", "type": "StringEvent"},
                                        {"name": "PlayerHealth", "type": "IntVariable", "val": 20},
                                        {"name": "PlayerCurrentHealth", "type": "IntVariable", "val": 20},
                                        {"name": "Record", "type": "LevelRecord", "_levelGenerator": "Generator",
                                        "_onLevelEnd": "LevelEnd", "_onEnemyKilled": "EnemyKilled",
                                        "_onBulletFired": "BulletFired", "_onMissileLaunch": "MissileLaunch",
                                        "_onEnemyDestroyed": "EnemyDestroyed", "_playerHealth": "PlayerHealth",
                                        "_playerCurrentHealth": "PlayerCurrentHealth"})"))
        .Start(0);
  }
  void Raise(const char* channel, int times = 1) {
    for (int i = 0; i < times; ++i) world.Assets().Find<SimpleEvent>(channel)->Invoke();
  }
  void End(bool won) { world.Assets().Find<BoolEvent>("LevelEnd")->Invoke(won); }
  void Kill() { world.Assets().Find<Vector3Event>("EnemyKilled")->Invoke(engine::Vec3(0.0f)); }
  void Destroyed(const char* kind) { world.Assets().Find<StringEvent>("EnemyDestroyed")->Invoke(kind); }
  void Health(int full, int current) {
    world.Assets().Find<IntVariable>("PlayerHealth")->SetValue(full);
    world.Assets().Find<IntVariable>("PlayerCurrentHealth")->SetValue(current);
  }
  // The tank onto the first platform, stopped there, and the clear's delay waited out.
  void ClearFirstPlatform() {
    world.Assets().Find<Brenvik::PlayerSpawner>("Spawner")->player->GetTransform().SetPosition(engine::Vec3(0.0f));
    world.StepFrames(3);
    Raise("TankStopped");
    // This wait is level time too: it makes up most of the seconds that the first level reports.
    world.StepSeconds(1.1);
  }
  // Each call asks the hook for a new report, so a level still running is described as it stands
  // at the call. The tests can therefore read it repeatedly while they change the state.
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
  // The level is already won, so neither this kill nor the second stepped after it may reach its
  // entry.
  Kill();
  world.StepSeconds(1.0);
  Raise("Restart");
  world.StepSeconds(0.5);
  End(false);
  Raise("Continue");
  // Follows Continue with no time stepped between, so the level Continue built is left at exactly
  // 0.0 seconds and this raise opens a fourth entry.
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
  // The 1.1 seconds waited in ClearFirstPlatform plus its three frames, about 0.05 at sixty a
  // second; counting the time after the end would give about 2.15.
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

// What the fight cost and took in each level: what comes after the level's end counts for none.
TEST_F(LevelRecordTest, EachLevelCountsItsShotsMissilesKindsAndTheHealthItEndedWith) {
  Raise("WhenToHandle");
  Raise("BulletFired", 7);
  Raise("MissileLaunch");
  Destroyed("rifleman");
  Destroyed("rifleman");
  Destroyed("enemyTank");
  Health(20, 15);
  End(true);
  // Between the end and the restart no level is being fought: these three shots, the grenadier and
  // the drop to 5 of 20 health must change neither the entry just closed nor the next one.
  Raise("BulletFired", 3);
  Destroyed("grenadier");
  Health(20, 5);
  Raise("Restart");
  Raise("BulletFired", 2);
  Health(20, 10);
  // Closes the second level without an end event, so its health is fixed here at 10 of 20; the
  // full health set next belongs to the third level.
  Raise("Continue");
  Health(20, 20);

  const engine::Json levels = Levels();
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0]["shots"], 7);
  EXPECT_EQ(levels[0]["missiles"], 1);
  EXPECT_EQ(levels[0]["killsByKind"], engine::Json::parse(R"({"enemyTank": 1, "rifleman": 2})"));
  // 15 of 20 at End(true); the 5 of 20 set later would have given 0.25.
  EXPECT_EQ(levels[0]["healthLeft"], 0.75) << "taken at the level's end, not at the run's";
  EXPECT_EQ(levels[1]["shots"], 2);
  EXPECT_EQ(levels[1]["missiles"], 0);
  // A level without kills reports an empty object, not null or a missing key.
  EXPECT_EQ(levels[1]["killsByKind"], engine::Json::object());
  EXPECT_EQ(levels[1]["healthLeft"], 0.5) << "left by a continue: the health it was left with";
  EXPECT_EQ(levels[2]["healthLeft"], 1.0) << "still running: the health now";
}

TEST_F(LevelRecordTest, HealthLeftIsAFractionOfTheFullHealthWithinZeroAndOne) {
  struct Case {
    int full;
    int current;
    double fraction;
  };
  // 12 of 30 is 0.4, 45 of 30 is cut to 1 and -3 of 30 is raised to 0. A full health of zero or
  // less gives 0 whatever the current health, so 5 of 0 never shows up as an infinite fraction.
  // The comparison is at double precision, so 0.4 worked out as a float would fail.
  const Case cases[] = {{30, 12, 0.4}, {30, 0, 0.0}, {30, 45, 1.0}, {30, -3, 0.0}, {0, 5, 0.0}, {-4, 2, 0.0}};
  Raise("WhenToHandle");
  for (const Case& c : cases) {
    Health(c.full, c.current);
    EXPECT_DOUBLE_EQ(Levels()[0]["healthLeft"].get<double>(), c.fraction) << c.current << " of " << c.full;
  }
}

TEST(LevelRecord, DataWithoutARecordReportsNoLevels) {
  TestWorld bare;
  bare.Load(level_test::LevelData(LevelEntry(R"(["P30"])"))).Start(0);
  // Raised so that the empty list comes from the missing record and not from a level sequence that
  // was never set going.
  bare.Assets().Find<SimpleEvent>("WhenToHandle")->Invoke();
  engine::RunReport report;
  engine::GameHook::Registered()->AddToReport(bare.World(), report);
  EXPECT_EQ(report.ToJson()["levels"], engine::Json::array());
}

// Every shipped enemy names its kind on its death list: a kind left out would vanish from the
// balance report's kills while still counting as a kill.
TEST(LevelRecord, EveryShippedEnemyTemplateNamesItsKindWhenDestroyed) {
  struct Case {
    const char* templateName;
    const char* part;  // the object that dies, from the template's root ("" for the root)
    const char* kind;
  };
  // The part matters because the component with the death list sits on a child in the vehicles and
  // on the root in the soldiers. The three bosses share one kind, so kills by kind do not tell
  // them apart.
  const Case cases[] = {
      {"SoldierFigure", "", "soldier"},     {"Rifleman", "", "rifleman"},
      {"Grenadier", "", "grenadier"},       {"BottleThrower", "", "bottleThrower"},
      {"Rocketeer", "", "rocketeer"},       {"PickupCar", "Body", "pickupCar"},
      {"EnemyTank", "Body", "enemyTank"},   {"AttackHelicopter", "Body", "helicopter"},
      {"IronBear", "Vehicle", "boss"},      {"SandScorpion", "Vehicle", "boss"},
      {"StormFortress", "Vehicle", "boss"},
  };
  // This world is loaded but not started: the test needs only the templates and the channel. Load
  // errors are added as failures without stopping, so that all of them are shown.
  TestWorld shipped;
  for (const auto& error : shipped.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
  std::vector<std::string> told;
  shipped.Assets()
      .Find<StringEvent>("EnemyDestroyed")
      ->Subscribe(
          engine::Callback<std::string>::Function([&told](std::string kind) { told.push_back(std::move(kind)); }));
  for (const Case& c : cases) {
    // Emptied for each case, so a kind told by the enemy before cannot pass for this one's.
    told.clear();
    const auto* source = shipped.Assets().FindTemplate(c.templateName);
    ASSERT_NE(source, nullptr) << c.templateName;
    const engine::SceneObject* part = &source->Root();
    if (*c.part != '\0') part = &source->Root().GetTransform().Find(c.part)->Owner();
    if (const auto* soldier = part->GetComponent<Brenvik::SoldierDie>()) {
      // Raises the death list on the template's own component, with no instance made and no damage
      // dealt, so what is tested is the wiring in the data.
      soldier->onDestroy.responses.Invoke();
    } else if (const auto* vehicle = part->GetComponent<Brenvik::ExplosiveObject>()) {
      vehicle->onDestroy.responses.Invoke();
    } else {
      ADD_FAILURE() << c.templateName << " has nothing that dies";
    }
    // The whole list is compared: an enemy that tells nothing, tells a wrong kind or tells its
    // kind twice fails here.
    EXPECT_EQ(told, std::vector<std::string>{c.kind}) << c.templateName;
  }
}

}  // namespace
