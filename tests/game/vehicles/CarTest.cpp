/*
 * Builds a small scene from JSON text and puts a car with two passengers and a driver through
 * hits, waypoint stops, lost crew and removal. CarData writes the scene, and the fixture's Start
 * loads it and begins counting camera shakes, so a test calls Start before it looks anything up.
 * The tests then call component methods directly and move simulated time on with StepSeconds or
 * StepFrames. Destroyed objects disappear only once frames are stepped, so component state is read
 * before stepping and absence is checked after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Event.h"
#include "game/enemies/Soldier.h"
#include "game/enemies/SoldierDie.h"
#include "game/player/PlayerMissile.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/CarMove.h"
#include "game/vehicles/Driver.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::CarController;
using Brenvik::CarMove;
using Brenvik::Driver;
using Brenvik::Soldier;
using Brenvik::SoldierDie;
using Brenvik::Systems::Core::Events::Vector3Event;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// A passenger that counts its volleys and its starts instead of shooting.
class CountingSoldier final : public Soldier {
 public:
  static void Describe(engine::TypeBuilder<CountingSoldier>& /*type*/) {}
  // The base method is not called, so a volley leaves nothing behind but this count.
  void Fire(engine::Transform* /*other*/) override { ++volleys; }
  int volleys = 0;
};
// The JSON from the free function Passenger asks for this component by the text "CountingSoldier",
// so renaming the class means changing that text too.
IRONCOURSE_TYPE(CountingSoldier, Soldier);

// Counts the bodies made.
class BodyCounter final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BodyCounter>& /*type*/) {}
  // Static because the bodies are made from a template during play and no test holds a pointer to
  // them. The value outlives a test's world, so it has to be reset before the next one.
  static inline int made = 0;
  void Awake() override { ++made; }
};
IRONCOURSE_TYPE(BodyCounter, engine::Component);

// The name is pasted in unescaped, so it must not contain quotes or backslashes. For x = -0.4f,
// std::to_string gives -0.400000, which places the passenger at (-0.4, 1, 0) relative to the car.
std::string Passenger(const std::string& name, float x) {
  return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) +
         R"(, 1, 0]}, "components": [
           {"type": "Rigidbody", "isKinematic": true}, {"type": "CapsuleCollider"},
           {"type": "CountingSoldier", "_shootingRate": 1, "_missile": "Shot"},
           {"type": "SoldierDie", "_ragdoll": "Body", "_onEnemyKill": "EnemyKilled", "_noBulletsToDie": 1, "_force": 1,
            "_velocityMagnitude": 100}]})";
}

// A car at (0, 0, 20) that drives through three points in 3 s (stops excluded), stopping 0.5 s at
// each; the target stands at the origin; the exit lies at (20, 0, 20).
TestData CarData(const std::string& controller = "", const std::string& move = "") {
  // Both arguments are pasted after the last field of their component, so each is either empty or
  // starts with a comma. A field passed this way may repeat an earlier key, as "_driver": null
  // does, and the test that uses it relies on the later value winning.
  TestData data;
  // The three legs run from z = 20 to 18, 16 and 14, 2 units each, so 3 s of driving gives 1 s a
  // leg. With a 0.5 s stop at A and B the car reaches C at 1 + 0.5 + 1 + 0.5 + 1 = 4 s, and the
  // step lengths in the tests are chosen around that.
  data.Project(R"({"tags": ["PlayerMissile"]})")
      .Shared("shared/core.json", R"([{"name": "EnemyKilled", "type": "Vector3Event"},
          {"name": "CameraShake", "type": "Vector3Event"},
          {"name": "Shake", "type": "CameraShakeConfig", "_duration": 0.3, "_strength": 0.5, "_vibrato": 12}])")
      .Template("Body", R"({"name": "Body", "components": [{"type": "BodyCounter"}]})")
      .Template("Shot", R"({"name": "Shot"})")
      .Template("Missile", R"({"name": "Missile", "components": [
          {"type": "PlayerMissile", "_speed": 1, "_distance": 10, "_explosionForce": 0, "_explosionRadius": 3,
           "_power": 2}]})")
      .Scene("Game", R"({"objects": [
          {"name": "Target", "tag": "Player"},
          {"name": "Exit", "transform": {"position": [20, 0, 20]}},
          {"name": "Path", "children": [{"name": "A", "transform": {"position": [0, 0, 18]}},
                                        {"name": "B", "transform": {"position": [0, 0, 16]}},
                                        {"name": "C", "transform": {"position": [0, 0, 14]}}]},
          {"name": "Car", "transform": {"position": [0, 0, 20]},
           "components": [{"type": "CarMove", "_soldiers": ["Car/Passenger 1", "Car/Passenger 2"], "_vehicle": "Car/Body",
                           "_waypoints": ["Path/A", "Path/B", "Path/C"], "_exitPoint": "Exit", "_driver": "Car/Driver",
                           "_duration": 3, "_timeBetweenWaypoints": 0.5, "_ease": "Linear", "_lookAtDuration": 0.05)" +
                         move + R"(}],
           "children": [
             {"name": "Body", "components": [
                {"type": "BoxCollider", "center": [0, 0.5, 0]}, {"type": "BoxCollider", "center": [0, 1.5, 0]},
                {"type": "CarController", "_noHits": 6, "_soldiers": ["Car/Passenger 1", "Car/Passenger 2"],
                 "_driver": "Car/Driver", "_fireParticles": "Car/Body/Fire", "_cameraShakeConfig": "Shake",
                 "_onCameraShake": "CameraShake")" +
                         controller + R"(}],
              "children": [{"name": "Fire", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]},
             {"name": "Driver", "transform": {"position": [0.4, 1, 0.5]}, "components": [{"type": "Driver", "_ragdoll": "Body"}]},
             )" + Passenger("Passenger 1", -0.4f) +
                         "," + Passenger("Passenger 2", 0.4f) + R"(]}]})");
  return data;
}

class Cars : public testing::Test {
 protected:
  void SetUp() override { BodyCounter::made = 0; }
  void Start(const std::string& controller = "", const std::string& move = "") {
    // Loading comes first because the CameraShake event is an asset of the loaded data. Shakes are
    // counted from here on.
    world.Load(CarData(controller, move)).Start();
    world.Assets().Find<Vector3Event>("CameraShake")->Subscribe(Vector3Event::Handler::Function([this](Vec3) {
      ++shakes;
    }));
  }
  // Gives null for a path that no longer exists, which is how the tests check that something is
  // gone. The accessors below dereference the result and so need the object to be there.
  SceneObject* Find(const std::string& path) { return world.FindInScene(path); }
  SceneObject& Car() { return *Find("Car"); }
  CarMove& Move() { return *Car().GetComponent<CarMove>(); }
  CarController& Controller() { return *Find("Car/Body")->GetComponent<CarController>(); }
  // Counts from 1 to match the object names, and hides the free function of the same name inside
  // the fixture.
  CountingSoldier& Passenger(int i) {
    return *Find("Car/Passenger " + std::to_string(i))->GetComponent<CountingSoldier>();
  }
  engine::Transform& Target() { return Find("Target")->GetTransform(); }
  Vec3 CarAt() { return Car().GetTransform().Position(); }

  TestWorld world;
  int shakes = 0;
};

// The fire depends on the count a hit finds, not on what it leaves: hit 1 finds 6 and stays dark,
// hit 2 finds 5 and lights it. Hit 6 takes the last one and wrecks the car, and only then does the
// camera shake.
TEST_F(Cars, SixHitsFireAtFiveAndTheSixthKillsPassengersAndDriverAndDestroysTheCar) {
  Start();
  const auto& fire = *Find("Car/Body/Fire")->GetComponent<engine::ParticleSystem>();
  for (int hit = 1; hit <= 5; ++hit) {
    Controller().Explode(Vec3(0, 0, 20));
    EXPECT_EQ(fire.IsPlaying(), hit >= 2) << "hit " << hit;
    EXPECT_EQ(shakes, 0);
  }
  Controller().Explode(Vec3(0, 0, 20));
  EXPECT_TRUE(Controller().Exploded());
  EXPECT_EQ(shakes, 1);
  EXPECT_TRUE(Find("Car/Passenger 1")->GetComponent<SoldierDie>()->IsDead());
  EXPECT_TRUE(Find("Car/Passenger 2")->GetComponent<SoldierDie>()->IsDead());
  EXPECT_TRUE(Find("Car/Driver")->GetComponent<Driver>()->IsDead());
  // The deaths are read above because the driver and the car's body are removed during these
  // frames.
  world.StepFrames(2);
  EXPECT_EQ(Find("Car/Body"), nullptr);
  EXPECT_EQ(Find("Car/Driver"), nullptr);
  EXPECT_EQ(BodyCounter::made, 3) << "two passengers and the driver";
}

// The missile sits half a unit in front of the car with a blast radius of 3, so both boxes of the
// body, centred at heights 0.5 and 1.5, are well within reach.
TEST_F(Cars, ABlastOverBothCollidersWrecksItOnceWithOneDriverBody) {
  Start();
  // The player's missile blasts once per collider in its radius: two calls on the car.
  engine::SceneObject& missile =
      engine::Instantiate(*world.Assets().FindTemplate("Missile"), Vec3(0, 1, 20.5), engine::Quat(1, 0, 0, 0));
  missile.GetComponent<Brenvik::PlayerMissile>()->Explode();
  EXPECT_TRUE(Controller().Exploded());
  // A further death on top of the blast must not add a fourth body. It has to come before the
  // frames are stepped, while the driver can still be found.
  Find("Car/Driver")->GetComponent<Driver>()->Die();
  EXPECT_EQ(shakes, 1);
  world.StepFrames(3);
  EXPECT_EQ(BodyCounter::made, 3) << "one body each";
  EXPECT_EQ(Find("Car/Body"), nullptr);
}

// Collisions are handed to the driver directly, so no physics contact is needed. The struct keeps
// a pointer to the target's transform, so changing the target's tag between calls changes what the
// driver sees.
TEST_F(Cars, ThePlayersMissileTouchingTheDriverKillsHimOnce) {
  Start();
  auto& driver = *Find("Car/Driver")->GetComponent<Driver>();
  engine::Collision touch;
  touch.transform = &Target();
  driver.OnCollisionEnter(touch);
  EXPECT_FALSE(driver.IsDead()) << "the tank is no missile";
  Find("Target")->SetTag("PlayerMissile");
  driver.OnCollisionEnter(touch);
  // A repeated touch in the same frame must not make a second body; the count of 1 at the end
  // depends on it.
  driver.OnCollisionEnter(touch);
  EXPECT_TRUE(driver.IsDead());
  EXPECT_NE(Find("Car/Driver"), nullptr) << "he is replaced on the next frame";
  world.StepFrames(2);
  EXPECT_EQ(Find("Car/Driver"), nullptr);
  EXPECT_EQ(BodyCounter::made, 1);
}

// The target carries the tag "Player" in CarData. One touch is enough although six hits are left,
// and the second touch must add no shake.
TEST_F(Cars, RunningIntoTheTankBlowsItUpAtOnce) {
  Start();
  engine::Collision touch;
  touch.transform = &Target();
  Controller().OnCollisionEnter(touch);
  EXPECT_TRUE(Controller().Exploded());
  Controller().OnCollisionEnter(touch);
  EXPECT_EQ(shakes, 1);
}

// Follows one full drive. The checks fall at 1.1, 1.3, 1.6, 3.1 and 4.25 s, placed around the
// volleys expected at 1.2, 2.7 and 4.2 s. IsClimbing serves as the sign that a passenger is
// holding fire.
TEST_F(Cars, EveryWaypointStopGivesOneVolleyAndTheEndLetsThePassengersShoot) {
  Start();
  Move().Activate(Target());
  EXPECT_TRUE(Passenger(1).IsClimbing()) << "quiet while the car drives";
  // 1 s to each point, a volley 0.2 s after it, 0.5 s standing.
  world.StepSeconds(1.1);
  EXPECT_EQ(Passenger(1).volleys, 0);
  world.StepSeconds(0.2);
  EXPECT_EQ(Passenger(1).volleys, 1);
  EXPECT_EQ(Passenger(2).volleys, 1);
  const Vec3 stopped = CarAt();
  world.StepSeconds(0.3);
  EXPECT_EQ(CarAt(), stopped) << "standing";
  world.StepSeconds(1.5);
  EXPECT_EQ(Passenger(1).volleys, 2);
  // Three seconds of driving and two stops: at the end at 4 s, its last volley at 4.2 s.
  world.StepSeconds(1.15);
  EXPECT_NEAR(glm::distance(CarAt(), Vec3(0, 0, 14)), 0.0f, 1e-3f);
  EXPECT_EQ(Passenger(1).volleys, 3) << "one volley a stop";
  EXPECT_FALSE(Passenger(1).IsClimbing()) << "shooting at the end";
}

// At 4.5 s the path is finished and the last volley fired, so the passenger's death is what sets
// the car moving again, from (0, 0, 14) to the exit.
TEST_F(Cars, ACarWhosePassengerDiesLeavesForItsExit) {
  Start();
  Move().Activate(Target());
  world.StepSeconds(4.5);
  Find("Car/Passenger 1")->GetComponent<SoldierDie>()->Die(Vec3(0.0f));
  world.StepSeconds(2.3);
  EXPECT_NEAR(glm::distance(CarAt(), Vec3(20, 0, 20)), 0.0f, 1e-3f);
}

// The driver dies half a second into the first leg. The passenger's death afterwards would
// normally send the car to its exit, so an unchanged position shows that a driver is needed for
// that.
TEST_F(Cars, WithoutItsDriverItStopsAndStays) {
  Start();
  Move().Activate(Target());
  world.StepSeconds(0.5);
  Find("Car/Driver")->GetComponent<Driver>()->Die();
  world.StepFrames(3);
  // Taken after three frames, when the driver's death has had time to end the drive. The later
  // comparison is exact, so even a slight drift would fail.
  const Vec3 stopped = CarAt();
  EXPECT_FALSE(Passenger(1).IsClimbing()) << "the passengers shoot from where it stopped";
  Find("Car/Passenger 1")->GetComponent<SoldierDie>()->Die(Vec3(0.0f));
  world.StepSeconds(3.0);
  EXPECT_EQ(CarAt(), stopped) << "a car without a driver stays put";
}

// Having no driver from the start differs from losing one: the path is still driven to its end. 5
// s leaves a second to spare after the arrival at 4 s.
TEST_F(Cars, ACarThatNeverHadADriverDrivesItsWholePath) {
  Start("", R"(, "_driver": null)");
  Move().Activate(Target());
  world.StepSeconds(5.0);
  EXPECT_NEAR(glm::distance(CarAt(), Vec3(0, 0, 14)), 0.0f, 1e-3f);
}

// The explosion kills the passengers too, and a passenger's death is what starts the exit drive
// elsewhere. Here it must not, so the car keeps the exact position it had before the blast.
TEST_F(Cars, ACarBlownUpWithItsPassengersStartsNoExitDrive) {
  Start();
  Move().Activate(Target());
  world.StepSeconds(0.5);
  const Vec3 at = CarAt();
  Controller().ExplodeImmediate(0.0f);
  world.StepSeconds(3.0);
  EXPECT_EQ(Find("Car/Body"), nullptr);
  EXPECT_EQ(CarAt(), at);
  // Leaving out the first letter lets the search match both "Error" and "error".
  EXPECT_FALSE(world.Log().Contains("rror"));
}

// Only the CarMove component is destroyed, so the passengers stay in the scene and the reference
// to the first one's death component remains usable.
TEST_F(Cars, PassengersThatOutliveTheCarNoLongerCallIt) {
  Start();
  auto& death = *Find("Car/Passenger 1")->GetComponent<SoldierDie>();
  const std::size_t listening = death.onDestroy.ListenerCount();
  engine::Destroy(&Move());
  world.StepFrames(1);
  // The listener count drops by exactly one, so the car removed its own listener and left the
  // others alone.
  EXPECT_EQ(death.onDestroy.ListenerCount(), listening - 1);
  // With the car's component gone, a listener left behind would be called here on a destroyed
  // object. There is no expectation after it; getting through the frames is the test.
  death.Die(Vec3(0.0f));
  world.StepFrames(2);
}

}  // namespace
