/*
 * Drives soldiers, a pushed crate and a turning gate through a world stepped by hand, and checks
 * where and in what state each is after a set time. MovementData() adds the variants these tests
 * need to the shared soldier data. A test makes an object, calls Move(), Activate() or
 * StartClimbing(), then steps frames or seconds. StartDelay() itself advances the world until the
 * run has begun, so time stepped after it counts from about that moment, whichever delay was
 * drawn.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SoldierWorld.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/EnemyWaypointsMove.h"
#include "game/enemies/IStartableRotate.h"
#include "game/enemies/Soldier.h"
#include "game/enemies/SoldierDie.h"

namespace {

using Brenvik::EnemyWaypointsMove;
using engine::SceneObject;
using engine::Vec3;
using soldiers_test::SoldierData;
using soldiers_test::SoldierWorld;
using testing_support::TestData;

// Each soldier variant names Runner as its template and restates only what differs: an empty
// waypoint list, or the flag for one who comes down a rope.
TestData MovementData() {
  return SoldierData()
      .Template("Pathless", R"({"template": "Runner", "name": "Pathless", "components": [
          {"type": "EnemyWaypointsMove", "_waypoints": []}]})")
      .Template("Roper", R"({"template": "Runner", "name": "Roper", "components": [
          {"type": "EnemyWaypointsMove", "_helicopterSoldier": true}]})")
      // A crate the tank shoves: kinematic, so resting on the ground is no contact; its trigger
      // reaches 4 units ahead and behind.
      .Template("Crate", R"({"name": "Crate", "components": [
          {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "center": [0, 0.5, 0]},
          {"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 8]},
          {"type": "EnemyMove", "_minDistance": 4, "_speed": 2}]})")
      .Template("Gate", R"({"name": "Gate", "components": [
          {"type": "IStartableRotate", "_finalRotation": [0, 0, 80], "_duration": 0.5}]})");
}

bool Running(SceneObject& soldier) { return soldier.GetComponent<engine::Animator>()->GetBool("isRunning"); }

// Seconds after the call at which the soldier sets off: 0 or 1.
int StartDelay(soldiers_test::SoldierScene& scene, SceneObject& soldier) {
  scene.world.StepFrames(1);
  if (Running(soldier)) return 0;
  // Sixty frames are one second, and the frame already stepped leaves one to spare for a start
  // that is due after exactly 1 s. A soldier still not running then gives -1.
  scene.world.StepFrames(60);
  return Running(soldier) ? 1 : -1;
}

class EnemyMovement : public SoldierWorld {
 protected:
  EnemyMovement() : SoldierWorld(MovementData()) {}

  // The member hides the free function of the same name, so the call needs the leading :: to reach
  // it.
  int StartDelay(SceneObject& soldier) { return ::StartDelay(*this, soldier); }
  static bool Kinematic(SceneObject& soldier) { return soldier.GetComponent<engine::Rigidbody>()->IsKinematic(); }
  static bool Awake(SceneObject& soldier) { return soldier.GetComponent<Brenvik::SoldierDie>()->IsActive(); }
  static bool WeaponShown(SceneObject& soldier) { return soldier.GetTransform().Find("Rifle")->Owner().ActiveSelf(); }
};

TEST_F(EnemyMovement, ARunSetsOffNowOrASecondLaterHiddenWeaponThenShoots) {
  // The set keeps one entry per distinct delay, so a -1 from a soldier that does not set off fails
  // the final comparison just as a missing wave does.
  std::set<int> delays;
  for (int soldier = 0; soldier < 12; ++soldier) {
    SceneObject& runner = Make("Runner", {0, 0, 0});
    EXPECT_FALSE(WeaponShown(runner)) << "hidden from the start";
    runner.GetComponent<EnemyWaypointsMove>()->Move(&Tank());
    delays.insert(StartDelay(runner));
    EXPECT_TRUE(Kinematic(runner));
    EXPECT_FALSE(Awake(runner)) << "not shooting while it runs";
    world.StepSeconds(1.05);
    EXPECT_LT(glm::distance(runner.GetTransform().Position(), Vec3(1, 0, 3)), 1e-3f) << "at the last point";
    EXPECT_TRUE(WeaponShown(runner));
    EXPECT_FALSE(Running(runner));
    EXPECT_FALSE(Kinematic(runner));
    EXPECT_TRUE(Awake(runner)) << "shooting";
    // Killing the runner at the end of its turn keeps it from shooting on while the next one is
    // timed.
    runner.GetComponent<Brenvik::SoldierDie>()->Die(Vec3(0.0f));
  }
  EXPECT_EQ(delays, (std::set<int>{0, 1})) << "both waves, and nothing else";
}

TEST(EnemyMovementSeed, TheSameSeedGivesTheSameWaves) {
  std::vector<int> first;
  std::vector<int> second;
  for (std::vector<int>* delays : {&first, &second}) {
    // Built inside the loop, so both passes start from seed 7 with nothing drawn yet; in a shared
    // world the second pass would go on from where the first stopped.
    soldiers_test::SoldierScene run(MovementData(), 7);
    for (int soldier = 0; soldier < 6; ++soldier) {
      SceneObject& runner = run.Make("Runner", {0, 0, 0});
      runner.GetComponent<EnemyWaypointsMove>()->Move(&run.Tank());
      delays->push_back(StartDelay(run, runner));
    }
  }
  EXPECT_EQ(first, second);
}

TEST_F(EnemyMovement, ASoldierKilledMidRunStopsAndNeverShoots) {
  SceneObject& runner = Make("Runner", {0, 0, 0});
  runner.GetComponent<EnemyWaypointsMove>()->Move(&Tank());
  StartDelay(runner);
  world.StepSeconds(0.5);
  // The Ref turns false once the object is destroyed, while the plain reference must not be used
  // after that.
  const engine::Ref<SceneObject> alive(&runner);
  runner.GetComponent<Brenvik::SoldierDie>()->Die(Vec3(0.0f));
  world.StepSeconds(3.0);
  EXPECT_FALSE(alive);
  EXPECT_EQ(CountUnderLevel("Bullet(Clone)"), 0);
  EXPECT_EQ(tankHits, 0);
}

TEST_F(EnemyMovement, ASecondMoveWhileTheRunIsPendingOrUnderWayDoesNothing) {
  SceneObject& runner = Make("Runner", {0, 0, 0});
  auto& path = *runner.GetComponent<EnemyWaypointsMove>();
  path.Move(&Tank());
  // The repeated calls fall into three phases: before the delay has run out, just after the start,
  // and half a second into the run.
  path.Move(&Tank());
  const int delay = StartDelay(runner);
  path.Move(&Tank());
  world.StepSeconds(0.5);
  path.Move(&Tank());
  world.StepSeconds(0.6);
  EXPECT_FALSE(path.IsUnderWay());
  EXPECT_FALSE(Running(runner));
  world.StepSeconds(2.0);
  EXPECT_LT(glm::distance(runner.GetTransform().Position(), Vec3(1, 0, 3)), 0.05f)
      << "one run, after a delay of " << delay << " s: it stays at its end";
}

TEST_F(EnemyMovement, WithoutAPathTheSoldierStaysRunningOnTheSpotAndNeverShoots) {
  SceneObject& soldier = Make("Pathless", {0, 0, 0});
  soldier.GetComponent<EnemyWaypointsMove>()->Move(&Tank());
  // Three seconds outlast the longest delay. The run state is set, but there is no last point
  // whose reaching would end it and wake the shooting.
  world.StepSeconds(3.0);
  EXPECT_TRUE(Running(soldier));
  EXPECT_TRUE(Kinematic(soldier));
  EXPECT_FALSE(Awake(soldier));
}

TEST_F(EnemyMovement, ARopeSoldierIgnoresMoveUntilHisSlideEndsThenRunsAndShoots) {
  SceneObject& roper = Make("Roper", {0, 0, 0});
  roper.GetComponent<EnemyWaypointsMove>()->Move(&Tank());
  world.StepSeconds(2.0);
  EXPECT_FALSE(Running(roper));
  EXPECT_FALSE(Awake(roper));
  roper.GetComponent<Brenvik::Soldier>()->StartClimbing(0.5f, &Tank());
  // The slide takes 0.5 s, so StartDelay() begins to watch about 0.1 s after its end. An undelayed
  // run is then already going and gives 0; one delayed by 1 s begins about 0.9 s later, within the
  // 61 frames.
  world.StepSeconds(0.6);
  const int delay = StartDelay(roper);
  EXPECT_GE(delay, 0) << "running after the slide";
  world.StepSeconds(1.1);
  EXPECT_TRUE(Awake(roper));
}

TEST_F(EnemyMovement, APushedObjectMovesAlongTheTanksForwardUntilItTouchesAnything) {
  SceneObject& crate = Make("Crate", {0, 0, 7});
  auto& move = *crate.GetComponent<Brenvik::EnemyMove>();
  world.StepSeconds(0.5);
  EXPECT_EQ(crate.GetTransform().Position(), Vec3(0, 0, 7)) << "not yet woken";
  move.Activate();
  // Turning the tank after Activate() shows that the direction is not fixed by that call: the
  // crate still goes towards -z.
  Tank().SetRotation(engine::EulerRotation({0, 180, 0}));  // the tank faces the crate: -z
  world.StepSeconds(0.5);
  EXPECT_NEAR(crate.GetTransform().Position().z, 6.0f, 0.05f) << "2 units a second";
  world.StepSeconds(1.5);
  EXPECT_NEAR(crate.GetTransform().Position().z, 6.0f, 0.05f) << "only nearer than 4 units";

  SceneObject& barrel = SceneObject::Create("Barrel", &Level().GetTransform());
  barrel.GetTransform().SetPosition({0, 0, 4.5f});
  barrel.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  barrel.AddComponent<engine::BoxCollider>();
  // At z = 9 the tank is 3 units from the crate at 6, inside the _minDistance of 4, so the crate
  // sets off again and meets the barrel.
  Tank().SetPosition({0, 0, 9});
  world.StepSeconds(1.0);
  EXPECT_TRUE(move.IsBlocked()) << "bumped into the barrel";
  const Vec3 stopped = crate.GetTransform().Position();
  barrel.SetActive(false);
  world.StepSeconds(1.0);
  EXPECT_EQ(crate.GetTransform().Position(), stopped) << "for good";
}

TEST_F(EnemyMovement, ARotatingPartTurnsIntoPlaceWhenWoken) {
  SceneObject& gate = Make("Gate", {2, 0, 2});
  gate.GetComponent<Brenvik::IStartableRotate>()->Activate(Tank());
  // An even turn would stand at 40 degrees here; the bound of 10 only asks that it is under way.
  // The next step brings the total to 0.55 s, past the duration.
  world.StepSeconds(0.25);
  EXPECT_GT(gate.GetTransform().LocalEulerAngles().z, 10.0f);
  world.StepSeconds(0.3);
  EXPECT_NEAR(gate.GetTransform().LocalEulerAngles().z, 80.0f, 0.01f);
}

}  // namespace
