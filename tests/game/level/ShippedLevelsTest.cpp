/*
 * Loads the shipped assets and checks the level table, the levels built from it and how the tank
 * gets through them. The fixture starts the game on level zero; a test picks another by writing
 * CurrentLevel, raising Restart and stepping a frame, then reads the outcome through Built(). Some
 * tests only compare table rows, others search the built objects, and the last two carry the tank
 * or let it drive while KillSoldiersOf empties each platform. Events and variables are assets
 * found by name, so the tests steer the game through the same objects it uses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/GameHook.h"
#include "engine/app/RunReport.h"
#include "engine/physics/Collider.h"
#include "game/bosses/FinishPlatform.h"
#include "game/core/SimpleEvent.h"
#include "game/core/SimpleEventTrigger.h"
#include "game/core/Variables.h"
#include "game/enemies/EnemyWaypointsMove.h"
#include "game/enemies/RiffleSoldier.h"
#include "game/enemies/Soldier.h"
#include "game/enemies/SoldierDie.h"
#include "game/helicopters/HelicopterMove.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelsData.h"
#include "game/level/Platform.h"
#include "game/level/PlayerSpawner.h"
#include "game/vehicles/CarMove.h"
#include "game/vehicles/DestructibleBuilding.h"
#include "game/vehicles/ExplosiveBarrel.h"
#include "game/vehicles/TankMove.h"
#include "game/vehicles/Tower.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::LevelGenerator;
using Brenvik::LevelsData;
using Brenvik::Platform;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using testing_support::TestWorld;

class ShippedLevels : public testing::Test {
 protected:
  ShippedLevels() {
    // Each load error becomes its own failure and loading goes on, so one run lists them all. A
    // fatal ASSERT cannot be used here because it returns from the function, which a constructor
    // does not allow.
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    // The walks stand the tank before every platform's soldiers: it must outlive their fire.
    world.Assets().Find<IntVariable>("PlayerHealth")->SetValue(100000);
    // Tests that never raise Restart, such as the carried walk, play the level zero that this
    // start builds.
    world.Start(0);
    world.StepFrames(2);
  }
  const LevelsData& Table() { return *world.Assets().Find<LevelsData>("LevelsData"); }
  // Asks the generator anew at each call, so after a Restart and a frame it describes the new
  // level. The walks therefore copy the platform list before they start.
  const LevelGenerator::BuiltLevel& Built() { return world.Assets().Find<LevelGenerator>("LevelGenerator")->Built(); }

  TestWorld world;
};

TEST_F(ShippedLevels, TheFirstRunBuildsLevelZeroThenPlacesTheTankAndReportsIt) {
  world.StepSeconds(3.0);
  const std::vector<std::string> lines = world.Log().Texts();
  // Gives the position of a system's opening line in the log, or lines.size() when it is absent.
  // The whole text has to match, colour markup included.
  const auto begin = [&](const std::string& system) {
    return std::find(lines.begin(), lines.end(), ": <color=#0000FF> " + system + " </color> Initialization BEGIN!") -
           lines.begin();
  };
  // The two checks work as a chain: the generator's line comes before the spawner's, and the
  // spawner's before the end of the log. A missing line would sit at lines.size() and break one of
  // them, so both lines are proven present as well as in order.
  EXPECT_LT(begin("LevelGenerator"), begin("PlayerSpawner"));
  EXPECT_LT(begin("PlayerSpawner"), static_cast<long>(lines.size()));
  engine::RunReport report;
  engine::GameHook::Registered()->AddToReport(world.World(), report);
  const engine::Json json = report.ToJson();
  EXPECT_EQ(json["channels"]["TargetChange"], 1);
  // Must be exactly one before entry 0 is read. Nothing here raises GameplayStart, so the level is
  // listed but still unfinished.
  ASSERT_EQ(json["levels"].size(), 1u);
  EXPECT_EQ(json["levels"][0]["tableIndex"], 0);
  EXPECT_EQ(json["levels"][0]["platforms"], Table().levels[0].platforms.size());
  EXPECT_EQ(json["levels"][0]["result"], "unfinished");
}

TEST_F(ShippedLevels, EveryLevelBuildsWholeWithALookOfItsOwn) {
  ASSERT_GE(Table().levels.size(), 5u);
  // A look is the skybox together with the fog colour, and equal looks collapse in the set. Two
  // levels may share a skybox if their fog differs; only a repeat of both makes the set smaller
  // than the table and fails the last check.
  std::set<std::pair<const engine::Material*, std::string>> looks;
  for (std::size_t index = 0; index < Table().levels.size(); ++index) {
    const Brenvik::Level& level = Table().levels[index];
    // Cleared for each level, so the error count below belongs to this level alone.
    world.Log().Clear();
    // The rebuild takes its row from CurrentLevel, so the index is written before Restart is
    // raised. The frame after it lets the new level stand before Built() is read.
    world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(static_cast<int>(index));
    world.Assets().Find<SimpleEvent>("Restart")->Invoke();
    world.StepFrames(1);
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0u) << "level " << index;
    EXPECT_EQ(Built().platforms.size(), level.platforms.size()) << "level " << index;
    EXPECT_TRUE(level.desertEmptyEnd || level.forestEmptyEnd || level.winterEmptyEnd)
        << "level " << index << " ends on an end piece";
    for (const engine::Ref<Platform>& platform : Built().platforms) {
      // The reference is followed on the next lines, so an empty one has to end the test here.
      ASSERT_TRUE(platform);
      EXPECT_TRUE(platform->StopTriggerProblem().empty()) << platform->Owner().Name();
      int stopZones = 0;
      // The search covers the platform's whole subtree and picks zones by tag, wherever they hang.
      // Exactly one must turn up: the drive test counts one stop per platform.
      for (const engine::Collider* collider : platform->Owner().GetComponentsInChildren<engine::Collider>()) {
        if (!collider->CompareTag("StopZone")) continue;
        ++stopZones;
        EXPECT_TRUE(collider->IsTrigger()) << platform->Owner().Name();
        EXPECT_NE(collider->GetComponent<Brenvik::SimpleEventTrigger>(), nullptr)
            << platform->Owner().Name() << ": its stop zone tells TankStopped";
      }
      EXPECT_EQ(stopZones, 1) << platform->Owner().Name();
    }
    const auto& fog = level.environment->fogColor;
    looks.insert({level.environment->skybox, std::to_string(fog.r) + std::to_string(fog.g) + std::to_string(fog.b)});
    // Any colour but white passes, so this tells a painted picture from a blank one without fixing
    // its design. The picture needs more than 150 rows for this pixel to exist.
    EXPECT_NE(level.chapter->chapterImage->GetTexture().GetImage().Pixel(4, 150), engine::Color::White())
        << "level " << index << ": its chapter picture is painted";
  }
  EXPECT_EQ(looks.size(), Table().levels.size()) << "every level has its own sky and fog colour";
}

// The levels the drive test plays hold every platform the table names.
TEST_F(ShippedLevels, TheDrivenLevelsHoldEveryShippedPlatform) {
  std::set<std::string> named;
  for (const Brenvik::Level& level : Table().levels) {
    for (const engine::Template* platform : level.platforms) named.insert(platform->Name());
  }
  std::set<std::string> driven;
  // The same seven indices are given to the drive test at the end of the file, so the two lists
  // must change together. Each driven level is a row of the table, so driven can only fall short
  // of named: a failure means that some platform is in none of these levels and would never be
  // driven over.
  for (const int index : {0, 3, 4, 12, 14, 22, 29}) {
    for (const engine::Template* platform : Table().levels[static_cast<std::size_t>(index)].platforms) {
      driven.insert(platform->Name());
    }
  }
  EXPECT_EQ(driven, named);
}

// The course as a whole: three chapters of ten levels, each chapter contiguous and on platforms of
// its own, a boss at the end of every fifth level and of no other.
TEST_F(ShippedLevels, TheCourseIsThreeChaptersOfTenWithABossEveryFifthLevel) {
  // Rows past the thirtieth are allowed but not looked at by this test.
  ASSERT_GE(Table().levels.size(), 30u);
  const std::string chapters[] = {"ChapterSands", "ChapterWoods", "ChapterFrost"};
  std::set<std::string> platformsOfChapter[3];
  for (std::size_t index = 0; index < 30; ++index) {
    const Brenvik::Level& level = Table().levels[index];
    // Integer division puts rows 0 to 9 in chapter 0, 10 to 19 in chapter 1 and 20 to 29 in
    // chapter 2.
    const std::size_t chapter = index / 10;
    ASSERT_NE(level.chapter, nullptr);
    EXPECT_EQ(level.chapter->Name(), chapters[chapter]) << "level " << index;
    // Rows count from zero, so every fifth level is row 4, 9, 14, 19, 24 or 29, each leaving 4
    // when divided by 5. The compare works both ways: a boss on another row fails too.
    EXPECT_EQ(level.hasLevelBoss, index % 5 == 4) << "level " << index;
    for (const engine::Template* platform : level.platforms) platformsOfChapter[chapter].insert(platform->Name());
    if (!level.hasLevelBoss) continue;
    ASSERT_NE(level.boss, nullptr) << "level " << index;
    // Looks at the template's root, so nothing has to be built to see how the level ends.
    EXPECT_NE(level.platforms.back()->Root().GetComponent<Brenvik::FinishPlatform>(), nullptr)
        << "level " << index << " ends on a boss finish";
  }
  std::set<std::string> bosses;
  // Visits the six boss rows; a boss used twice would leave fewer than six names in the set.
  for (std::size_t index = 4; index < 30; index += 5) bosses.insert(Table().levels[index].boss->Name());
  EXPECT_EQ(bosses.size(), 6u) << "every boss level has a boss of its own";
  for (std::size_t chapter = 0; chapter < 3; ++chapter) {
    EXPECT_GE(platformsOfChapter[chapter].size(), 6u) << chapters[chapter];
    // Starting past the current chapter compares each pair once: 0 with 1, 0 with 2, then 1 with
    // 2.
    for (std::size_t other = chapter + 1; other < 3; ++other) {
      for (const std::string& platform : platformsOfChapter[chapter]) {
        EXPECT_EQ(platformsOfChapter[other].count(platform), 0u) << platform << " belongs to one chapter";
      }
    }
  }
}

// What the player meets in the built level: the kinds of soldier by the kit they carry, and the
// vehicles, explosives and structures.
std::set<std::string> EnemyKindsIn(const engine::Transform& level) {
  std::set<std::string> kinds;
  // True when the soldier has an object at this path and it is switched on. A kit that is present
  // but inactive does not count, so soldiers sharing one figure are told apart by what is active
  // on them.
  const auto carries = [](const engine::Component& soldier, const char* kit) {
    const engine::Transform* found = soldier.GetTransform().Find(kit);
    return found != nullptr && found->Owner().ActiveSelf();
  };
  for (const Brenvik::Soldier* soldier : level.Owner().GetComponentsInChildren<Brenvik::Soldier>()) {
    // The rifle is known by the soldier's class, the other kits by the active object. The checks
    // are independent, so one soldier can add several kinds.
    if (dynamic_cast<const Brenvik::RiffleSoldier*>(soldier) != nullptr) kinds.insert("rifle");
    if (carries(*soldier, "Figure/Torso/Arm R/Grenade")) kinds.insert("grenade");
    if (carries(*soldier, "Figure/Torso/Arm R/Bottle")) kinds.insert("fire bottle");
    if (carries(*soldier, "Figure/Torso/Launcher")) kinds.insert("rocket");
  }
  for (const Brenvik::EnemyWaypointsMove* runner :
       level.Owner().GetComponentsInChildren<Brenvik::EnemyWaypointsMove>()) {
    // Counts a runner only when its direct parent is the "Enemies" group; one nested deeper, for
    // instance under a vehicle, is left out.
    if (runner->GetTransform().Parent()->Owner().Name() == "Enemies") kinds.insert("waypoint runner");
  }
  if (!level.Owner().GetComponentsInChildren<Brenvik::ExplosiveBarrel>().empty()) kinds.insert("explosive barrel");
  // Towers and destructible buildings give the same kind, so either is enough for "structure".
  if (!level.Owner().GetComponentsInChildren<Brenvik::Tower>().empty()) kinds.insert("structure");
  if (!level.Owner().GetComponentsInChildren<Brenvik::DestructibleBuilding>().empty()) kinds.insert("structure");
  if (!level.Owner().GetComponentsInChildren<Brenvik::CarMove>().empty()) kinds.insert("car");
  if (!level.Owner().GetComponentsInChildren<Brenvik::TankMove>().empty()) kinds.insert("enemy tank");
  if (!level.Owner().GetComponentsInChildren<Brenvik::HelicopterMove>().empty()) kinds.insert("helicopter");
  return kinds;
}

TEST_F(ShippedLevels, EveryKindOfEnemyIsMetWithinTheFirstChapter) {
  std::set<std::string> met;
  for (int index = 0; index < 10; ++index) {
    world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(index);
    world.Assets().Find<SimpleEvent>("Restart")->Invoke();
    world.StepFrames(1);
    // Kinds are gathered over all ten levels, so no single level needs to hold them all.
    const std::set<std::string> kinds = EnemyKindsIn(*LevelGenerator::GetLevelParent());
    met.insert(kinds.begin(), kinds.end());
  }
  // The expected set is every kind EnemyKindsIn can return. A kind added there has to be added
  // here as well, or this check fails as soon as a level contains it.
  EXPECT_EQ(met, (std::set<std::string>{"rifle", "grenade", "fire bottle", "rocket", "waypoint runner",
                                        "explosive barrel", "structure", "car", "enemy tank", "helicopter"}));
}

// Every soldier of a platform's "Enemies" group (those riding its vehicles too), shot dead where he
// stands.
void KillSoldiersOf(Platform& platform) {
  engine::Transform* enemies = platform.GetTransform().Find("Enemies");
  // A failure here leaves only this helper: the calling test carries on and goes on to report the
  // platform as not cleared.
  ASSERT_NE(enemies, nullptr);
  for (Brenvik::SoldierDie* die : enemies->Owner().GetComponentsInChildren<Brenvik::SoldierDie>()) {
    die->Die(die->GetTransform().Position());
  }
}

// The shipped stop triggers and stop zones answer the shipped tank: carried from stop zone to stop
// zone, it wakes each platform's soldiers, the platform holds until they are dead and then clears,
// and the last one completes the level.
TEST_F(ShippedLevels, TheTankCarriedAlongLevelZeroClearsEachPlatformAndCompletesTheLevel) {
  int cleared = 0;
  int completed = 0;
  // Subscribed after the fixture's start, so both counters cover only what the walk itself causes.
  world.Assets().Find<SimpleEvent>("PlatformCleared")->Subscribe(SimpleEvent::Handler::Function([&] { ++cleared; }));
  world.Assets().Find<SimpleEvent>("LevelComplete")->Subscribe(SimpleEvent::Handler::Function([&] { ++completed; }));
  engine::Transform& tank = world.Assets().Find<Brenvik::PlayerSpawner>("PlayerSpawner")->player->GetTransform();
  const std::vector<engine::Ref<Platform>> platforms = Built().platforms;
  for (std::size_t i = 0; i < platforms.size(); ++i) {
    const engine::Vec3 zone = platforms[i]->GetTransform().Find("Stop Zone")->Position();
    // Ten units short of the zone: with a zone at z 40 the tank stands at 30. This shows that the
    // platform wakes because the tank arrives, not merely because the level runs.
    tank.SetPosition({0.0f, 0.0f, zone.z - 10.0f});
    world.StepFrames(2);
    EXPECT_FALSE(platforms[i]->IsCurrentPlatform()) << i << ": not yet in its stop trigger";
    tank.SetPosition({0.0f, 0.0f, zone.z});
    world.StepFrames(3);
    EXPECT_TRUE(platforms[i]->IsCurrentPlatform()) << i;
    // Waits with the soldiers alive, so the checks below show that the platform does not clear by
    // time alone.
    world.StepSeconds(2.5);
    EXPECT_GT(platforms[i]->EnemiesCount(), 0) << i << ": every shipped platform of level 0 is defended";
    EXPECT_FALSE(platforms[i]->Cleared()) << i << ": held while its soldiers live";
    KillSoldiersOf(*platforms[i]);
    world.StepSeconds(5);  // the last kill's slow motion, then the clear delay (2.3 s on the last platform)
    EXPECT_EQ(platforms[i]->EnemiesCount(), 0) << i;
    EXPECT_TRUE(platforms[i]->Cleared()) << i;
  }
  // The last platform raises LevelComplete in place of PlatformCleared. A level of four platforms
  // would give three clears and one completion.
  EXPECT_EQ(cleared, static_cast<int>(platforms.size()) - 1);
  EXPECT_EQ(completed, 1);
}

// Driving itself from the start, the tank halts once at each stop zone, however many of its
// colliders enter it, and drives on after each clear until the level is complete (on a boss level
// the boss completes it, after its finish is cleared). The levels played hold every shipped
// platform between them.
class ShippedPlatforms : public ShippedLevels, public testing::WithParamInterface<int> {};

TEST_P(ShippedPlatforms, TheTankDrivesItselfFromStopToStopHaltingOnceAtEach) {
  world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(GetParam());
  world.Assets().Find<SimpleEvent>("Restart")->Invoke();
  world.StepFrames(1);
  int stops = 0;
  int completed = 0;
  // The counters are attached after the rebuild and before GameplayStart sets the tank moving, so
  // the first stop is counted and nothing from the earlier level is.
  world.Assets().Find<SimpleEvent>("TankStopped")->Subscribe(SimpleEvent::Handler::Function([&] { ++stops; }));
  world.Assets().Find<SimpleEvent>("LevelComplete")->Subscribe(SimpleEvent::Handler::Function([&] { ++completed; }));
  world.Assets().Find<SimpleEvent>("GameplayStart")->Invoke();
  const std::vector<engine::Ref<Platform>> platforms = Built().platforms;
  for (std::size_t i = 0; i < platforms.size(); ++i) {
    // Steps frame by frame until the platform becomes current, giving up after 1200 frames, which
    // is 20 seconds at 60 frames a second. The assertion after it turns a stuck tank into a
    // failure instead of an endless loop.
    for (int frame = 0; frame < 60 * 20 && !platforms[i]->IsCurrentPlatform(); ++frame) world.StepFrames(1);
    ASSERT_TRUE(platforms[i]->IsCurrentPlatform()) << platforms[i]->Owner().Name() << ": the tank never reached it";
    // Two seconds at rest give the tank's other colliders time to enter the zone; a second signal
    // from any of them would push the count past i + 1.
    world.StepSeconds(2);
    EXPECT_EQ(stops, static_cast<int>(i) + 1) << platforms[i]->Owner().Name() << ": one stop per platform";
    KillSoldiersOf(*platforms[i]);
    world.StepSeconds(5);
    // Still i + 1 after the clear and the drive out. This also needs the next stop to lie beyond
    // these five seconds, so a platform much shorter than the rest would fail here.
    EXPECT_EQ(stops, static_cast<int>(i) + 1) << platforms[i]->Owner().Name() << ": no second stop on the way out";
  }
  // Of the levels played, 4, 14 and 29 are boss rows and expect no completion, since nothing here
  // kills the boss; 0, 3, 12 and 22 expect one.
  EXPECT_EQ(completed, Table().levels[static_cast<std::size_t>(GetParam())].hasLevelBoss ? 0 : 1);
}

// The last argument names the cases, such as Level12. GoogleTest needs these names to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(EveryPlatformOnce, ShippedPlatforms, testing::Values(0, 3, 4, 12, 14, 22, 29),
                         [](const testing::TestParamInfo<int>& level) {
                           return "Level" + std::to_string(level.param);
                         });

}  // namespace
