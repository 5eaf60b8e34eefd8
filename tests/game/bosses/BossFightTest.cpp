/*
 * Plays a boss fight from the drive-in to the defeat on a small scene written as JSON, so that
 * every duration and hit count the checks rely on can be read here. BossData builds that scene;
 * the BossFight fixture loads it afresh for each test and counts LevelComplete. All tests but one
 * begin with DriveIn, which hands over the waypoints, activates the boss, clears the platform and
 * waits out the drive. The parts then open and close on a clock that runs from the arrival. Losing
 * the last part brings up the commander, and his death blows up the vehicle and completes the
 * level.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "game/bosses/BossEnemy.h"
#include "game/bosses/BossEnemyMove.h"
#include "game/bosses/BossEnemyPart.h"
#include "game/core/SimpleEvent.h"
#include "game/enemies/SoldierDie.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::BossEnemy;
using Brenvik::BossEnemyMove;
using Brenvik::BossEnemyPart;
using Brenvik::Systems::Core::Events::SimpleEvent;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// A part 2 up on the vehicle, `x` to the side: four hits, 1 s before its first cycle, closed 2 s,
// open 3 s, a cover that turns in 0.5 s, a new missile at every shot.
std::string Part(const std::string& name, float x) {
  // The part names its cover, bar and fire by full scene path, so it must hang under Boss/Vehicle
  // and have a name of its own there: "Part 1" gets its cover at Boss/Vehicle/Part 1/Cover. PartNo
  // builds the same path from the number, so the names must keep the form "Part n". The holder
  // starts inactive and the fire does not play on awake, which lets the tests see when each is
  // switched on.
  return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + R"(, 2, 0]},
    "components": [{"type": "BoxCollider"},
      {"type": "BossEnemyPart", "_noHits": 4, "_delay": 1, "_inactiveTime": 2, "_activeTime": 3, "_rotationTime": 0.5,
       "_weakSpot": "Boss/Vehicle/)" +
         name + R"(/Cover", "_openRotation": [-90, 0, 0], "_closeRotation": [0, 0, 0],
       "infiniteMissiles": true, "_missile": "Shot", "_missileOrigin": "Boss/Vehicle/)" +
         name + R"(/Cover",
       "enemyHealthBar": "Boss/Vehicle/)" +
         name + R"(/Holder/Bar", "_fireParticles": "Boss/Vehicle/)" + name + R"(/Fire"}],
    "children": [{"name": "Cover"},
      {"name": "Fire", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"name": "Holder", "active": false, "children": [{"name": "Bar", "components": [
         {"type": "RectTransform", "sizeDelta": [100, 10]},
         {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"}, {"type": "EnemyHealthBar"}]}]}]})";
}

// A boss 30 ahead of a tank at the origin whose vehicle drives 1 s to 15 ahead; three parts; a
// commander behind a door that turns open in 0.5 s, rising 1 in 0.5 s; half a second of slow motion.
TestData BossData() {
  // The hull's box spans the heights 0 to 1 (centre 0.5, size 1) while the parts sit at 2, so the
  // level ray of RayHits passes over the hull. The commander starts inactive, and the door test
  // takes his becoming active as the sign that he has been shown.
  TestData data;
  data.Shared("shared/core.json", R"([{"name": "EnemyKilled", "type": "Vector3Event"},
          {"name": "BossPlatformCleared", "type": "SimpleEvent"}, {"name": "LevelComplete", "type": "SimpleEvent"},
          {"name": "Time", "type": "TimeScalingSystem"}])")
      .Template("Body", R"({"name": "Body"})")
      .Template("Wreck", R"({"name": "Wreck"})")
      .Template("Shot", R"({"name": "Shot", "components": [{"type": "Rigidbody", "useGravity": false},
                             {"type": "EnemyMissile", "_speed": 1, "_distance": 10}]})")
      .Scene("Game", R"({"objects": [
          {"name": "Tank", "tag": "Player"},
          {"name": "Path", "children": [{"name": "A", "transform": {"position": [0, 0, 20]}},
                                        {"name": "B", "transform": {"position": [0, 0, 15]}}]},
          {"name": "Boss", "transform": {"position": [0, 0, 30]},
           "components": [{"type": "BossEnemy", "_onPlatformClearBoss": "BossPlatformCleared",
              "_onLevelComplete": "LevelComplete", "_enemyMove": "Boss/Vehicle",
              "_enemyParts": ["Boss/Vehicle/Part 1", "Boss/Vehicle/Part 2", "Boss/Vehicle/Part 3"],
              "_soldier": "Boss/Vehicle/Commander", "_door": "Boss/Vehicle/Door", "_timeScalingSystem": "Time",
              "_finalRotation": [0, 90, 0], "_openDuration": 0.5, "_soldierHeight": 1, "_soldierAnimationDuration": 0.5,
              "_slowMotionDuration": 0.5}],
           "children": [{"name": "Vehicle",
             "components": [{"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2]},
               {"type": "BossEnemyMove", "_vehicle": "Boss/Vehicle", "_duration": 1, "_ease": "Linear",
                "_lookAtDuration": 0.05, "_noHits": 1, "_parts": "Wreck"}],
             "children": [)" +
                         Part("Part 1", -3) + "," + Part("Part 2", 0) + "," + Part("Part 3", 3) + R"(,
               {"name": "Door"},
               {"name": "Commander", "active": false, "components": [
                  {"type": "Rigidbody", "isKinematic": true},
                  {"type": "Soldier", "_missile": "Shot", "_shootingRate": 5},
                  {"type": "SoldierDie", "_ragdoll": "Body", "_onEnemyKill": "EnemyKilled", "_noBulletsToDie": 1}]}]}]}]})");
  return data;
}

// The accessors look their object up by path at each call, so they follow the scene as it stands:
// once the vehicle has been blown up, Vehicle() and PartNo() throw instead of returning something
// stale.
class BossFight : public testing::Test {
 protected:
  void SetUp() override {
    world.Load(BossData()).Start();
    // A count, not a flag, so that a level completed twice shows up as 2.
    world.Assets().Find<SimpleEvent>("LevelComplete")->Subscribe(SimpleEvent::Handler::Function([this] {
      ++completions;
    }));
  }

  // Null when nothing stands at the path, for the checks that an object is gone or still there.
  // Find throws instead, so a wrong path ends the test with that path in the message and not with
  // a null dereference.
  SceneObject* Lookup(const std::string& path) { return world.FindInScene(path); }
  SceneObject& Find(const std::string& path) {
    if (SceneObject* found = Lookup(path)) return *found;
    throw std::runtime_error("nothing at " + path);
  }
  BossEnemy& Boss() { return *Find("Boss").GetComponent<BossEnemy>(); }
  BossEnemyMove& Vehicle() { return *Find("Boss/Vehicle").GetComponent<BossEnemyMove>(); }
  BossEnemyPart& PartNo(int n) { return *Find("Boss/Vehicle/Part " + std::to_string(n)).GetComponent<BossEnemyPart>(); }
  SceneObject& Commander() { return Find("Boss/Vehicle/Commander"); }
  // As the finish platform hands them over.
  void GiveWaypoints() {
    Boss().SetWaypoints({engine::Ref<engine::Transform>(&Find("Path/A").GetTransform()),
                         engine::Ref<engine::Transform>(&Find("Path/B").GetTransform())});
  }
  // The tank arrives at the finish, its platform is cleared, the vehicle drives in (1 s).
  void DriveIn() {
    GiveWaypoints();
    Boss().Activate(Find("Tank").GetTransform());
    world.Assets().Find<SimpleEvent>("BossPlatformCleared")->Invoke();
    // The drive lasts 1 s; the extra 0.02 s makes sure it is over. Times counted from the end of
    // DriveIn therefore run about 0.02 s behind those counted from the arrival.
    world.StepSeconds(1.02);
    ASSERT_TRUE(Vehicle().Arrived());
  }
  // Whether a ray from the tank's side meets the part.
  bool RayHits(BossEnemyPart& part) {
    // The ray starts at the tank's depth, z = 0, at the part's own side offset and height, and
    // runs 50 along +z, well past the vehicle at 15. The part counts as hit only if its collider
    // is the first one met; another object in front gives false.
    const Vec3 at = part.GetTransform().Position();
    engine::RaycastHit hit;
    return engine::Physics::Raycast(Vec3(at.x, at.y, 0.0f), Vec3(0, 0, 1), hit, 50.0f) &&
           &hit.collider->Owner() == &part.Owner();
  }

  TestWorld world;
  int completions = 0;
};

TEST_F(BossFight, TheDoorOpensAfterTheLastOfThreePartsAndTheCommanderRisesOnce) {
  DriveIn();
  PartNo(1).ExplodeImmediate(0.0f);
  PartNo(2).ExplodeImmediate(0.0f);
  // Longer than the door's 0.5 s and the rise's 0.5 s together, so a commander sent up too early
  // would already be showing.
  world.StepSeconds(1.5);
  EXPECT_FALSE(Commander().ActiveSelf()) << "two of three gone: the door stays shut";
  EXPECT_EQ(Boss().PartsLeft(), 1);
  // Taken before the last part goes, because the rise is measured against this height.
  const float startHeight = Commander().GetTransform().Position().y;
  PartNo(3).ExplodeImmediate(0.0f);
  EXPECT_TRUE(Commander().ActiveSelf());
  // 0.5 s for the door, 0.5 s for the rise and 0.1 s to spare.
  world.StepSeconds(1.1);
  EXPECT_NEAR(Find("Boss/Vehicle/Door").GetTransform().LocalEulerAngles().y, 90.0f, 0.5f);
  EXPECT_NEAR(Commander().GetTransform().Position().y - startHeight, 1.0f, 1e-3f) << "risen once";
}

TEST_F(BossFight, PartsGoneBeforeTheArrivalShowTheCommanderOnlyOnce) {
  GiveWaypoints();
  Boss().Activate(Find("Tank").GetTransform());
  // The platform has not been cleared yet, so the parts go while the vehicle still waits at its
  // start. The commander can then be called for twice: by the last part here, and by the check at
  // the arrival.
  for (int n = 1; n <= 3; ++n) PartNo(n).ExplodeImmediate(0.0f);
  EXPECT_TRUE(Boss().CommanderShown());
  const float startHeight = Commander().GetTransform().Position().y;
  world.Assets().Find<SimpleEvent>("BossPlatformCleared")->Invoke();
  // Covers the 1 s drive and a further second, enough for a second door and rise begun at the
  // arrival. Such a repeat would leave him 2 up and not 1.
  world.StepSeconds(2.0);
  ASSERT_TRUE(Vehicle().Arrived()) << "the arrival's parts check finds none left";
  EXPECT_NEAR(Commander().GetTransform().Position().y - startHeight, 1.0f, 1e-3f) << "one rise, not two";
}

TEST_F(BossFight, APartOpensFiresClosesAndOpensAgainOnItsTimes) {
  DriveIn();
  // Counted from the arrival, the part waits 1 s, stays closed until 3, is open until 6, closed
  // until 8, then opens again. The steps below land about 0.05 s to either side of those moments.
  // The cover takes 0.5 s to turn, so the first shot comes at about 3.5 and the second is not due
  // before 8.5, which is why the count is still 1 at 8.05.
  BossEnemyPart& part = PartNo(2);
  world.StepSeconds(0.5);
  EXPECT_TRUE(Find("Boss/Vehicle/Part 2/Holder").ActiveSelf() == false) << "the bar waits for the delay";
  world.StepSeconds(0.55);
  EXPECT_TRUE(Find("Boss/Vehicle/Part 2/Holder").ActiveSelf());
  world.StepSeconds(1.9);  // 2.95 s after the arrival
  EXPECT_FALSE(part.IsOpen());
  EXPECT_FALSE(RayHits(part)) << "a closed part cannot be hit";
  world.StepSeconds(0.1);  // 3.05
  EXPECT_TRUE(part.IsOpen());
  EXPECT_TRUE(RayHits(part));
  EXPECT_EQ(part.Shots(), 0) << "the cover is still turning";
  world.StepSeconds(0.5);  // 3.55
  EXPECT_EQ(part.Shots(), 1);
  world.StepSeconds(2.4);  // 5.95
  EXPECT_TRUE(part.IsOpen());
  world.StepSeconds(0.1);  // 6.05
  EXPECT_FALSE(part.IsOpen());
  world.StepSeconds(1.9);  // 7.95
  EXPECT_FALSE(part.IsOpen());
  world.StepSeconds(0.1);  // 8.05
  EXPECT_TRUE(part.IsOpen());
  EXPECT_EQ(part.Shots(), 1) << "one shot a cycle";
}

TEST_F(BossFight, APartShowsTheCountBeforeEachHitAndBurnsFromHalfHealth) {
  DriveIn();
  BossEnemyPart& part = PartNo(1);
  const auto& bar = *Find("Boss/Vehicle/Part 1/Holder/Bar").GetComponent<engine::ui::Image>();
  const auto& fire = *Find("Boss/Vehicle/Part 1/Fire").GetComponent<engine::ParticleSystem>();
  // With four hits to take, the bar shows what was left before the hit: 4/4, 3/4, then 2/4. The
  // fire starts on the third hit, when the bar reads one half.
  const float expectedBar[] = {1.0f, 0.75f, 0.5f};
  const bool expectedFire[] = {false, false, true};
  for (int hit = 0; hit < 3; ++hit) {
    part.Explode(Vec3(0.0f));
    EXPECT_NEAR(bar.FillAmount(), expectedBar[hit], 1e-5f) << "hit " << hit + 1;
    EXPECT_EQ(fire.IsPlaying(), expectedFire[hit]) << "hit " << hit + 1;
  }
  // The fourth hit is kept out of the loop because it destroys the part and takes it off the
  // boss's count, from three to two.
  part.Explode(Vec3(0.0f));
  EXPECT_TRUE(part.Exploded());
  EXPECT_EQ(Boss().PartsLeft(), 2);
}

TEST_F(BossFight, TheVehicleSurvivesEveryHitOfTheFight) {
  DriveIn();
  // The scene gives the vehicle a _noHits of 1, so five hits would be more than enough if they
  // counted. Both ways of blowing it up are tried, since either could bypass the armour.
  for (int shot = 0; shot < 5; ++shot) Vehicle().Explode(Vec3(0.0f));
  Vehicle().ExplodeImmediate(6.0f);
  Vehicle().ExplodeImmediate(0.0f);
  world.StepFrames(2);
  // Asked through Lookup and asserted first, because Vehicle() on the next line throws if the
  // vehicle is gone.
  ASSERT_NE(Lookup("Boss/Vehicle"), nullptr) << "armoured until the defeat";
  EXPECT_FALSE(Vehicle().Exploded());
  EXPECT_NE(Lookup("Boss/Vehicle/Part 1"), nullptr) << "its parts are still there to fight";
  EXPECT_EQ(completions, 0);
}

TEST_F(BossFight, TheDefeatSlowsTimeBlowsTheVehicleUpAndCompletesTheLevelOnce) {
  DriveIn();
  for (int n = 1; n <= 3; ++n) PartNo(n).ExplodeImmediate(0.0f);
  // Lets the door open and the commander finish his rise before he is killed.
  world.StepSeconds(1.1);
  const double defeat = engine::Time::GameTime();
  Commander().GetComponent<Brenvik::SoldierDie>()->Die(Vec3(0.0f));
  // The slow motion is not in force in the frame of the death itself, hence a step before the
  // check. BossData sets no scale, so the 0.2 is a default of the game code.
  world.StepFrames(2);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f) << "from the next frame";
  EXPECT_EQ(Lookup("Boss/Vehicle"), nullptr) << "the defeat alone blows the vehicle up";
  EXPECT_NE(Lookup("Boss/Wreck(Clone)"), nullptr);
  while (engine::Time::GameTime() - defeat < 0.45) world.StepFrames(1);
  // The loops wait on GameTime itself, so the checks on either side of the 0.5 s slow motion, at
  // 0.45 and 0.55, do not depend on how many frames it takes.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f);
  while (engine::Time::GameTime() - defeat < 0.55) world.StepFrames(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "back after the slow motion";
  while (completions == 0 && engine::Time::GameTime() - defeat < 2.0) world.StepFrames(1);
  // The loop above ends on the frame that completes the level, which makes the time read here the
  // time of the event. Its limit of 2 s turns a level that does not complete into a failure and
  // not an endless loop.
  EXPECT_NEAR(engine::Time::GameTime() - defeat, 1.0, 0.02) << "LevelComplete 1 s after the defeat";
  // Time enough for a second completion to show.
  world.StepSeconds(3.0);
  EXPECT_EQ(completions, 1);
}

}  // namespace
