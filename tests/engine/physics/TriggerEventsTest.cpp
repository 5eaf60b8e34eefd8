/*
 * Records the trigger and collision messages that objects receive and checks their order, their
 * number and who is told. Each scene attaches an EventLog to the objects of interest, moves or
 * alters a collider, steps the physics and compares the log. Changes() yields the enter and exit
 * messages, while the stay messages are counted separately.
 */
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using namespace engine;

using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, KinematicBodyThroughAStaticTriggerEntersStaysEveryStepAndExits) {
  SceneObject& zone = Object("Zone", {0, 0, 0});
  Box(zone, Vec3(2.0f)).SetIsTrigger(true);
  EventLog& zoneLog = Log(zone);
  SceneObject& tank = Object("Tank", {-3, 0, 0});
  Sphere(tank);
  Body(tank, true);
  tank.AddComponent<Mover>().velocity = {5, 0, 0};
  EventLog& tankLog = Log(tank);

  // 0.1 units a step: the ball overlaps the zone while its centre is within 1.5 of the origin.
  StepPhysics(60);
  EXPECT_EQ(zoneLog.Changes(), (Strings{"TriggerEnter Tank", "TriggerExit Tank"}));
  EXPECT_EQ(tankLog.Changes(), (Strings{"TriggerEnter Zone", "TriggerExit Zone"}));
  // The ball's centre is inside at the 29 positions from −1.4 to 1.4. The first brings the enter
  // message and the other 28 a stay; rounding at ±1.5 may shift that by one.
  EXPECT_NEAR(zoneLog.Count("TriggerStay Tank"), 28, 1);
  EXPECT_EQ(tankLog.Count("TriggerStay Zone"), zoneLog.Count("TriggerStay Tank"));
  EXPECT_TRUE(Near(tank.GetTransform().Position(), {3, 0, 0}, 1e-3f));
}

TEST_F(PhysicsTest, TriggerOnAChildOfABodyRidesAlongAndTellsBoth) {
  SceneObject& tank = Object("Tank", {-3, 0, 0});
  Body(tank, true);
  tank.AddComponent<Mover>().velocity = {5, 0, 0};
  EventLog& tankLog = Log(tank);
  SceneObject& sensor = Object("Sensor", {-2, 0, 0}, &tank.GetTransform());
  Box(sensor).SetIsTrigger(true);
  EventLog& sensorLog = Log(sensor);
  SceneObject& stopZone = Object("StopZone", {2, 0, 0});
  Box(stopZone);
  EventLog& stopLog = Log(stopZone);

  // 35 steps of 0.1 take the sensor from −2 to 1.5. It reaches the stop zone's face once its
  // centre passes 1, so it is still inside at the end and no exit is due.
  StepPhysics(35);
  EXPECT_EQ(sensorLog.Changes(), Strings{"TriggerEnter StopZone"});
  EXPECT_EQ(tankLog.Changes(), Strings{"TriggerEnter StopZone"});
  // The other side is told the name of the collider's object, not that of the body above it.
  EXPECT_EQ(stopLog.Changes(), Strings{"TriggerEnter Sensor"});
  EXPECT_TRUE(Near(sensor.GetTransform().Position(), {1.5f, 0, 0}, 1e-3f));
}

TEST_F(PhysicsTest, DeactivatedTriggerLetsGoOfWhatIsInside) {
  SceneObject& zone = Object("Zone", {0, 0, 0});
  Box(zone, Vec3(3.0f)).SetIsTrigger(true);
  EventLog& zoneLog = Log(zone);
  SceneObject& ball = Ball("Ball", {0, 0, 0}, false);
  EventLog& ballLog = Log(ball);
  StepPhysics(2);

  // The exit reaches the ball inside this call, without a step. The zone is inactive by then and
  // gets none, so its log later shows two enters in a row.
  zone.SetActive(false);
  EXPECT_EQ(ballLog.Changes(), (Strings{"TriggerEnter Zone", "TriggerExit Zone"}));
  EXPECT_EQ(zoneLog.Changes(), Strings{"TriggerEnter Ball"});

  zone.SetActive(true);
  StepPhysics(1);
  EXPECT_EQ(ballLog.Changes(), (Strings{"TriggerEnter Zone", "TriggerExit Zone", "TriggerEnter Zone"}));
  EXPECT_EQ(zoneLog.Changes(), (Strings{"TriggerEnter Ball", "TriggerEnter Ball"}));
}

TEST_F(PhysicsTest, ColliderTurnedTriggerDropsThroughTheGround) {
  EventLog& groundLog = Log(Ground());
  SceneObject& debris = Object("Debris", {0, 0.5f, 0});
  Box(debris);
  Body(debris);
  StepPhysics(5);

  debris.GetComponent<Collider>()->SetIsTrigger(true);
  // The contact ends before the trigger overlap begins. One second of falling is about 4.9 units,
  // enough to leave the ground's underside and bring the trigger exit too.
  StepSeconds(1.0);
  EXPECT_LT(debris.GetTransform().Position().y, -2.0f);
  EXPECT_EQ(groundLog.Changes(), (Strings{"CollisionEnter Debris", "CollisionExit Debris", "TriggerEnter Debris",
                                          "TriggerExit Debris"}));
}

}  // namespace
}  // namespace physics_test
