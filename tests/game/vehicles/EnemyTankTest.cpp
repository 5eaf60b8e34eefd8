/*
 * Runs an enemy tank built from JSON text through its drive, its aiming and firing, and its
 * destruction. EnemyTankData writes the scene, in which TankMove sits on the outer object and
 * EnemyTank on its child Body. Activating TankMove drives the path and on arrival wakes the
 * components on the body, while tests that are not about driving activate the tank or its turret
 * directly and leave it parked at (0, 0, 20). Shells are counted in a static that the fixture
 * resets before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/IStartableTransform.h"
#include "game/vehicles/EnemyTank.h"
#include "game/vehicles/EnemyTurretRotation.h"
#include "game/vehicles/TankMove.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::EnemyTank;
using Brenvik::TankMove;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// Counts its wake-ups.
class WakeCounter final : public engine::Component, public Brenvik::IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<WakeCounter>& /*type*/) {}
  void Activate(engine::Transform& /*target*/) override { ++woken; }
  int woken = 0;
};
IRONCOURSE_TYPE(WakeCounter, engine::Component);

// Counts the shells made.
class ShellCounter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ShellCounter>& /*type*/) {}
  // Static because shells are made from a template while the tank fires. It carries over between
  // worlds in one run, so tests that read it use the fixture, whose SetUp clears it.
  static inline int made = 0;
  void Awake() override { ++made; }
};
IRONCOURSE_TYPE(ShellCounter, engine::Component);

// An enemy tank that drives in 2 s from (0, 0, 20) through (0, 0, 16) to (4, 0, 12), turns its
// turret at a height of 1 and fires every 2 s; the target stands at the origin facing +x.
TestData EnemyTankData(const std::string& tank = "", const std::string& move = "") {
  // Both arguments land after the last field of their component, so they start with a comma when
  // not empty. A repeated key such as "_missChance" or "_waypoints" is meant to replace the value
  // written before it.
  TestData data;
  // The order of the root objects matters: Target is 0, Path is 1 and Course is 2, and the tests
  // without the fixture reach them by these numbers. Body must likewise stay the first child of
  // Enemy.
  data.Shared("shared/core.json", R"([{"name": "EnemyKilled", "type": "Vector3Event"}])")
      .Template("Crew Body", R"({"name": "Crew Body"})")
      .Template("Shell", R"({"name": "Shell", "components": [{"type": "Rigidbody", "useGravity": false},
                             {"type": "SphereCollider", "radius": 0.1},
                             {"type": "Missile", "_speed": 1, "_distance": 10}, {"type": "ShellCounter"}]})")
      .Scene("Game", R"({"objects": [
          {"name": "Target", "tag": "Player", "transform": {"rotation": [0, 90, 0]}},
          {"name": "Path", "children": [{"name": "A", "transform": {"position": [0, 0, 16]}},
                                        {"name": "B", "transform": {"position": [4, 0, 12]}}]},
          {"name": "Course", "children": [
            {"name": "Enemy", "transform": {"position": [0, 0, 20]},
             "components": [{"type": "TankMove", "_vehicle": "Course/Enemy/Body", "_waypoints": ["Path/A", "Path/B"],
                             "_duration": 2, "_ease": "Linear", "_lookAtDuration": 0.05)" +
                         move + R"(}],
             "children": [
               {"name": "Body", "components": [
                  {"type": "BoxCollider"},
                  {"type": "EnemyTank", "_noHits": 10, "_turret": "Course/Enemy/Body/Turret", "_bullet": "Shell",
                   "_fireParticles": "Course/Enemy/Body/Fire", "_shootingRate": 2, "_missChance": 0,
                   "_soldier": "Course/Enemy/Body/Crew", "enemyHealthBar": "Course/Enemy/Body/Holder/Bar",
                   "_recoilHandler": "Course/Enemy/Body/Turret/Gun")" +
                         tank + R"(},
                  {"type": "WakeCounter"}],
                "children": [{"name": "Lookout", "transform": {"position": [0, 3, 0]},
                              "components": [{"type": "EnemyTurretRotation"}]},
                             {"name": "Turret", "transform": {"position": [0, 1, 0]}, "children": [
                               {"name": "Gun", "components": [{"type": "RecoilHandler", "_distance": -0.5, "_speed": 0.1}]}]},
                             {"name": "Crew", "components": [{"type": "SoldierDie", "_ragdoll": "Crew Body",
                                "_onEnemyKill": "EnemyKilled", "_noBulletsToDie": 1}]},
                             {"name": "Holder", "active": false, "children": [{"name": "Bar", "components": [
                                {"type": "RectTransform", "sizeDelta": [100, 10]},
                                {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"},
                                {"type": "EnemyHealthBar"}]}]},
                             {"name": "Fire", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]}]}]})");
  return data;
}

class EnemyTanks : public testing::Test {
 protected:
  void Start(const std::string& tank = "", const std::string& move = "") {
    world.Load(EnemyTankData(tank, move)).Start();
  }
  // Throws with the path instead of returning null, so a mistyped path gives a readable failure
  // and callers can use the result at once.
  SceneObject& Find(const std::string& path) {
    if (SceneObject* found = world.FindInScene(path)) return *found;
    throw std::runtime_error("nothing at " + path);
  }
  // Turns the exception from Find into a plain answer, for checks that an object is gone.
  bool Exists(const std::string& path) {
    try {
      Find(path);
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  }
  EnemyTank& Tank() { return *Find("Course/Enemy/Body").GetComponent<EnemyTank>(); }
  engine::Transform& Target() { return Find("Target").GetTransform(); }
  void SetUp() override { ShellCounter::made = 0; }
  static int Shells() { return ShellCounter::made; }

  TestWorld world;
};

TEST_F(EnemyTanks, ItDrivesItsPathAndOnArrivalWakesWhatItCarriesButNotItself) {
  Start();
  Find("Course/Enemy").GetComponent<TankMove>()->Activate(Target());
  world.StepSeconds(1.0);
  EXPECT_EQ(Find("Course/Enemy/Body").GetComponent<WakeCounter>()->woken, 0) << "still driving";
  world.StepSeconds(1.05);
  EXPECT_NEAR(glm::distance(Find("Course/Enemy").GetTransform().Position(), Vec3(4, 0, 12)), 0.0f, 1e-3f);
  EXPECT_EQ(Find("Course/Enemy/Body").GetComponent<WakeCounter>()->woken, 1);
  world.StepSeconds(1.9);
  EXPECT_EQ(Shells(), 0) << "the first shell comes a whole rate after the wake";
  world.StepSeconds(0.15);
  EXPECT_EQ(Shells(), 1);
  // The recoil distance in the scene is -0.5, so the kick shows as a negative local z. It is read
  // within about 0.1 s of the shot, before the gun has settled.
  EXPECT_LT(Find("Course/Enemy/Body/Turret/Gun").GetTransform().LocalPosition().z, -0.01f) << "its gun kicks back";
  // The shell has to be a direct child of Enemy, since the lookup starts from its transform with a
  // bare name.
  EXPECT_NE(Find("Course/Enemy").GetTransform().Find("Shell(Clone)"), nullptr) << "beside the tank's body";
  world.StepSeconds(2.0);
  EXPECT_EQ(Shells(), 2);
}

TEST(EnemyTankPaths, WithoutWaypointsOrWithoutItsBodyItStaysAndWakesNothing) {
  // The name only labels failures, move is extra text for TankMove, and removeBody asks for the
  // body to be destroyed before the drive begins.
  struct StayCase {
    const char* name;
    std::string move;
    bool removeBody;
  };
  for (const StayCase& stay :
       {StayCase{"no waypoints", R"(, "_waypoints": [])", false}, StayCase{"body gone before the start", "", true}}) {
    // A new world for each case keeps the destroyed body of one from affecting another.
    TestWorld local;
    local.Load(EnemyTankData("", stay.move)).Start();
    SceneObject& enemy = local.Scenes().ActiveScene().Root(2).Child(0);
    if (stay.removeBody) {
      engine::Destroy(&enemy.Child(0));
      // The frame lets the destruction take effect, so that the drive really starts without a
      // body.
      local.StepFrames(1);
    }
    enemy.GetComponent<TankMove>()->Activate(local.Scenes().ActiveScene().Root(0).GetTransform());
    local.StepSeconds(2.5);
    EXPECT_EQ(enemy.GetTransform().Position(), Vec3(0, 0, 20)) << stay.name;
    // Without a body there is no wake counter to read, and that case is judged by the position
    // alone.
    if (!stay.removeBody) {
      EXPECT_EQ(enemy.Child(0).GetComponent<WakeCounter>()->woken, 0) << stay.name;
    }
  }
}

// The body is destroyed a quarter of the way through the 2 s drive. The position is taken one
// frame later, and the next 2 s would have finished the path if the drive had gone on.
TEST_F(EnemyTanks, ABodyDestroyedOnTheWayEndsTheDrive) {
  Start();
  Find("Course/Enemy").GetComponent<TankMove>()->Activate(Target());
  world.StepSeconds(0.5);
  engine::Destroy(&Find("Course/Enemy/Body"));
  world.StepFrames(1);
  const Vec3 stopped = Find("Course/Enemy").GetTransform().Position();
  world.StepSeconds(2.0);
  EXPECT_EQ(Find("Course/Enemy").GetTransform().Position(), stopped);
}

// The target at (-3, 0, 2) faces +x, so two units ahead of it is (-1, 0, 2), raised to the
// turret's height of 1. Only EnemyTank is activated, so the tank stays put and the turret looks
// from (0, 1, 20). Reading the point over five seconds shows that no random error creeps in.
TEST_F(EnemyTanks, WithNoMissChanceItAlwaysAimsTwoUnitsAheadOfTheTargetAtItsTurretsHeight) {
  Start();
  Target().SetPosition(Vec3(-3, 0, 2));
  Tank().Activate(Target());
  for (int turn = 0; turn < 5; ++turn) {
    EXPECT_NEAR(glm::distance(Tank().AimPoint(), Vec3(-1, 1, 2)), 0.0f, 1e-5f) << "turn " << turn;
    world.StepSeconds(1.0);
  }
  const Vec3 forward = Find("Course/Enemy/Body/Turret").GetTransform().Forward();
  const Vec3 towards = glm::normalize(Vec3(-1, 1, 2) - Vec3(0, 1, 20));
  EXPECT_NEAR(glm::dot(forward, towards), 1.0f, 1e-4f) << "the turret faces it";
}

// The lookout sits at height 3 and the target moves to (-6, 0, 20), level with it in z. Looking
// straight at the target would tilt the turret down and give a dot product of about 0.89, so the
// tight tolerance proves that height is ignored.
TEST_F(EnemyTanks, ATrackingTurretFollowsItsTargetUprightWithoutLead) {
  Start();
  Find("Course/Enemy/Body/Lookout").GetComponent<Brenvik::EnemyTurretRotation>()->Activate(Target());
  world.StepSeconds(1.05);
  Target().SetPosition(Vec3(-6, 0, 20));
  world.StepSeconds(2.1);
  const Vec3 forward = Find("Course/Enemy/Body/Lookout").GetTransform().Forward();
  EXPECT_NEAR(glm::dot(forward, Vec3(-1, 0, 0)), 1.0f, 1e-4f) << "level with itself, at the target, no lead";
  EXPECT_EQ(Shells(), 0);
}

// The clean aim for a target at the origin facing +x is (2, 1, 0), and what remains after
// subtracting it is the error. Zero is one of the allowed errors, so a single reading proves
// little; forty readings give the range a fair trial.
TEST_F(EnemyTanks, ASpoiledAimIsOffByWholeUnitsFromMinusTwoToOne) {
  Start(R"(, "_missChance": 1)");
  Tank().Activate(Target());
  for (int turn = 0; turn < 40; ++turn) {
    const Vec3 error = Tank().AimPoint() - Vec3(2, 1, 0);
    for (const float off : {error.x, error.z}) {
      EXPECT_NEAR(off, std::round(off), 1e-4f) << "a whole number";
      // The bounds lie half a unit outside -2 and 1, so together with the whole-number check they
      // admit exactly -2, -1, 0 and 1.
      EXPECT_GT(off, -2.5f);
      EXPECT_LT(off, 1.5f);
    }
    EXPECT_NEAR(error.y, 0.0f, 1e-5f);
    world.StepSeconds(1.0);
  }
}

// Both the fire and the bar go by the count a hit finds. Hit 1 finds 10 and leaves the bar full,
// hit 6 finds 5, starts the fire and shows 0.5, and hit 9 finds 2 and shows 0.2.
TEST_F(EnemyTanks, TenHitsBurnFromFiveLeftTheBarReadsTheCountBeforeEachHitAndTheCrewDiesOnce) {
  Start();
  const auto& fire = *Find("Course/Enemy/Body/Fire").GetComponent<engine::ParticleSystem>();
  // The bar is looked up while its holder is still inactive; waking the tank is what turns the
  // holder on.
  const auto& bar = *Find("Course/Enemy/Body/Holder/Bar").GetComponent<engine::ui::Image>();
  auto& crew = *Find("Course/Enemy/Body/Crew").GetComponent<Brenvik::SoldierDie>();
  int crewDeaths = 0;
  crew.onDestroy.AddListener(engine::Callback<>::Function([&] { ++crewDeaths; }));
  Tank().Activate(Target());
  EXPECT_TRUE(Find("Course/Enemy/Body/Holder").ActiveSelf()) << "the bar shows when the tank wakes";
  for (int hit = 1; hit <= 9; ++hit) {
    Tank().Explode(Vec3(0.0f));
    EXPECT_EQ(fire.IsPlaying(), hit >= 6) << "hit " << hit << " found " << 11 - hit;
    EXPECT_NEAR(bar.FillAmount(), (11 - hit) / 10.0f, 1e-5f) << "hit " << hit;
  }
  EXPECT_FALSE(Tank().Exploded());
  EXPECT_EQ(crewDeaths, 0);
  Tank().Explode(Vec3(0.0f));
  EXPECT_TRUE(Tank().Exploded());
  // The crew is a child of the body, so this reference is good only until the stepping below
  // removes them both.
  EXPECT_TRUE(crew.IsDead());
  EXPECT_EQ(crewDeaths, 1) << "killed by the tank and by riding it: once";
  EXPECT_FALSE(Find("Course/Enemy/Body").GetComponent<engine::Collider>()->Enabled()) << "its colliders are off";
  // Longer than the 2 s firing interval, so a tank still firing would have produced a shell by
  // now.
  world.StepSeconds(3.0);
  EXPECT_FALSE(Exists("Course/Enemy/Body"));
  EXPECT_EQ(Shells(), 0) << "a destroyed tank fires no more";
}

// Ten hits destroy the tank with both references null. With no bar assigned there is nothing to
// show, so the holder stays inactive. No frame is stepped after the last hit, which keeps the body
// available for that check.
TEST(EnemyTankParts, WithoutACrewOrABarItSkipsThem) {
  TestWorld local;
  local.Load(EnemyTankData(R"(, "_soldier": null, "enemyHealthBar": null)")).Start();
  SceneObject& body = local.Scenes().ActiveScene().Root(2).Child(0).Child(0);
  auto& tank = *body.GetComponent<EnemyTank>();
  tank.Activate(local.Scenes().ActiveScene().Root(0).GetTransform());
  for (int hit = 0; hit < 10; ++hit) tank.Explode(Vec3(0.0f));
  EXPECT_TRUE(tank.Exploded());
  EXPECT_FALSE(body.GetTransform().Find("Holder")->Owner().ActiveSelf());
}

}  // namespace
