/*
 * Plays a helicopter's whole life in a headless scene: flying in, hovering, firing missiles,
 * letting soldiers down on ropes, then leaving or being shot down. HelicopterData builds one
 * helicopter whose parts refer to each other by scene path, and each test gets a fresh copy.
 * Activate starts the flight, and arrival starts the clocks for ropes and missiles, so most tests
 * call Arrive and count seconds from there. Objects change parent on the way, so the path at which
 * something is found is itself part of what is checked: riders move from the cabin to the
 * helicopter, and fired missiles move to the scene's root.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "game/enemies/Soldier.h"
#include "game/enemies/SoldierDie.h"
#include "game/helicopters/HelicopterController.h"
#include "game/helicopters/HelicopterLeave.h"
#include "game/helicopters/HelicopterMove.h"
#include "game/helicopters/HelicopterRandomMove.h"
#include "game/helicopters/HelicopterRopeDrop.h"
#include "game/helicopters/HelicopterShooting.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::HelicopterController;
using Brenvik::HelicopterLeave;
using Brenvik::HelicopterMove;
using Brenvik::HelicopterRopeDrop;
using Brenvik::HelicopterShooting;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// A rope soldier: a rigid body without gravity while it rides, one hit to kill; no collider, so
// that nothing it brushes on the way down kills it.
std::string RopeSoldier(const std::string& name) {
  // Shot, Body and EnemyKilled are names defined in HelicopterData and have to match it.
  return R"({"name": ")" + name + R"(", "components": [
      {"type": "Rigidbody", "useGravity": false},
      {"type": "Soldier", "_missile": "Shot", "_shootingRate": 5},
      {"type": "SoldierDie", "_ragdoll": "Body", "_onEnemyKill": "EnemyKilled", "_noBulletsToDie": 1}]})";
}

std::string HangingMissile(const std::string& name, float x) {
  // Hangs half a unit below the body's centre. The callers space the missiles 0.5 apart, so the
  // colliders of radius 0.1 do not touch each other.
  return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + R"(, -0.5, 0]},
      "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1},
                     {"type": "EnemyMissile", "_speed": 1, "_distance": 10}]})";
}

// A helicopter that flies in for 2 s and hovers 20 ahead of a tank at the origin; four hits; three
// hanging missiles fired every 2 s; a rope on each side (the left slide 1 s, the right one 3 s).
TestData HelicopterData() {
  // Component fields name their targets by full path, so renaming or moving an object here means
  // changing those strings and the lookups in the tests. The two slide times differ on purpose:
  // they leave a span in which the left rope is in and the right soldier is still sliding.
  TestData data;
  data.Shared("shared/core.json", R"([{"name": "EnemyKilled", "type": "Vector3Event"}])")
      .Template("Body", R"({"name": "Body"})")
      .Template("Shot", R"({"name": "Shot", "components": [{"type": "Rigidbody", "useGravity": false},
                             {"type": "EnemyMissile", "_speed": 1, "_distance": 10}]})")
      .Template("Wreck", R"({"name": "Wreck"})")
      .Scene("Game", R"({"objects": [
          {"name": "Tank", "tag": "Player"},
          {"name": "Heli", "transform": {"position": [0, 10, 50]},
           "components": [{"type": "HelicopterMove", "_soldiers": ["Heli/Cabin/Left", "Heli/Cabin/Right"],
                           "_distance": 20, "_duration": 2, "_lookAtDuration": 0.05}],
           "children": [
             {"name": "Body", "components": [
                {"type": "BoxCollider", "size": [2, 1, 4]},
                {"type": "HelicopterLeave"},
                {"type": "HelicopterController", "_noHits": 4, "_parts": "Wreck", "_enemyHealthBar": "Heli/Body/Holder/Bar",
                 "_helicopterMove": "Heli", "_destroyDuration": 1, "_rotationDuration": 0.5},
                {"type": "HelicopterShooting", "_missiles": ["Heli/Body/M1", "Heli/Body/M2", "Heli/Body/M3"],
                 "_shootingRate": 2},
                {"type": "HelicopterRopeDrop", "_climbDuration": 1, "_soldier": "Heli/Cabin/Left",
                 "_ropePosition0": "Heli/Body/Top L", "_ropePosition1": "Heli/Body/End L"},
                {"type": "HelicopterRopeDrop", "_climbDuration": 3, "_soldier": "Heli/Cabin/Right", "_rightSide": true,
                 "_ropePosition0": "Heli/Body/Top R", "_ropePosition1": "Heli/Body/End R"},
                {"type": "HelicopterLookAt"}],
              "children": [
                {"name": "Model", "components": [{"type": "HelicopterRandomMove", "_content": "Heli/Body/Model",
                                                  "_moveDistance": 0.3, "_moveDuration": 0.5, "_rotationAngle": 5}]},
                {"name": "Top L", "active": false, "transform": {"position": [-1, 0, 0]}},
                {"name": "End L", "active": false, "transform": {"position": [-1, -3, 0]},
                 "components": [{"type": "Rigidbody", "useGravity": false}]},
                {"name": "Top R", "active": false, "transform": {"position": [1, 0, 0]}},
                {"name": "End R", "active": false, "transform": {"position": [1, -3, 0]},
                 "components": [{"type": "Rigidbody", "useGravity": false}]},
                )" + HangingMissile("M1", -0.5) +
                         "," + HangingMissile("M2", 0) + "," + HangingMissile("M3", 0.5) + R"(,
                {"name": "Holder", "active": false, "children": [{"name": "Bar", "components": [
                   {"type": "RectTransform", "sizeDelta": [100, 10]},
                   {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal"},
                   {"type": "EnemyHealthBar"}]}]}]},
             {"name": "Cabin", "children": [)" +
                         RopeSoldier("Left") + "," + RopeSoldier("Right") + R"(]}]}]})");
  return data;
}

class Helicopters : public testing::Test {
 protected:
  void SetUp() override { world.Load(HelicopterData()).Start(); }

  // Null when nothing is at the path, which is how tests check that an object is gone.
  SceneObject* Lookup(const std::string& path) { return world.FindInScene(path); }
  // Throws with the path in the message, for objects a test cannot go on without.
  SceneObject& Find(const std::string& path) {
    if (SceneObject* found = Lookup(path)) return *found;
    throw std::runtime_error("nothing at " + path);
  }
  engine::Transform& Tank() { return Find("Tank").GetTransform(); }
  HelicopterController& Controller() { return *Find("Heli/Body").GetComponent<HelicopterController>(); }
  HelicopterLeave& Leave() { return *Find("Heli/Body").GetComponent<HelicopterLeave>(); }
  // Wakes the helicopter and lets it fly in (2 s).
  void Arrive() {
    Find("Heli").GetComponent<HelicopterMove>()->Activate(Tank());
    // Slightly more than the 2 s flight, so the helicopter has arrived; later times in a test run
    // about 0.02 s ahead of the clock that starts at arrival.
    world.StepSeconds(2.02);
  }
  // False both for a missile still hanging and for a path with nothing there. A missile changes
  // path when fired, so it is asked for as "Heli/Body/M1" before and as "M1" after.
  bool Flying(const std::string& missile) {
    SceneObject* found = Lookup(missile);
    return found != nullptr && found->GetComponent<Brenvik::EnemyMissile>()->Flight().IsActive();
  }
  // Drawn ropes are root objects named "rope", not children of the helicopter. Those already
  // marked for destruction are left out, so a rope stops counting as soon as it is given up.
  int RopesDrawn() {
    int ropes = 0;
    engine::Scene& scene = world.Scenes().ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
      if (scene.Root(i).Name() == "rope" && !scene.Root(i).IsDestroying()) ++ropes;
    }
    return ropes;
  }

  TestWorld world;
};

TEST_F(Helicopters, ItSweepsInFromBehindTheTankAndHoversAheadFacingIt) {
  Find("Heli").GetComponent<HelicopterMove>()->Activate(Tank());
  // Read without a step: Activate itself moves the helicopter from its authored place at (0, 10,
  // 50) to the start of its sweep.
  const Vec3 start = Find("Heli").GetTransform().Position();
  EXPECT_NEAR(start.z, -15.0f, 0.3f) << "15 behind";
  EXPECT_NEAR(start.y, 3.0f, 0.3f) << "3 above";
  EXPECT_TRUE(Find("Heli/Cabin/Left").GetComponent<Brenvik::Soldier>()->IsClimbing()) << "riders do not start";
  // The 2 s flight plus a little over the second it takes for the ropes to come out.
  world.StepSeconds(3.1);
  const Vec3 hover = Find("Heli").GetTransform().Position();
  // 0.7 of `_distance` 20 is 14.
  EXPECT_NEAR(hover.z, 14.0f, 1e-2f) << "0.7 of the distance ahead";
  // Either side is accepted, so only the size of the offset is compared.
  EXPECT_NEAR(std::abs(hover.x), 1.5f, 1e-2f) << "to one side";
  const Vec3 toTank = glm::normalize(Tank().Position() - hover);
  // A dot product above 0.95 allows about 18 degrees between the nose and the line to the tank.
  EXPECT_GT(glm::dot(Find("Heli/Body").GetTransform().Forward(), toTank), 0.95f) << "facing the tank";
  EXPECT_TRUE(Find("Heli/Body").GetComponent<HelicopterRopeDrop>()->RopeReleased()) << "the body's parts woke";
}

TEST_F(Helicopters, EachHitLowersTheBarAndTheFourthBringsItDown) {
  Arrive();
  const auto& bar = *Find("Heli/Body/Holder/Bar").GetComponent<engine::ui::Image>();
  // `_noHits` is 4, so each hit takes a quarter off the bar: 0.75, 0.5, 0.25, and the fourth
  // destroys.
  for (const float left : {0.75f, 0.5f, 0.25f}) {
    Controller().Explode(Vec3(0.0f));
    EXPECT_NEAR(bar.FillAmount(), left, 1e-5f);
    EXPECT_FALSE(Controller().Destroyed());
  }
  Controller().Explode(Vec3(0.0f));
  EXPECT_TRUE(Controller().Destroyed());
  EXPECT_TRUE(Leave().destroyed) << "a shot-down helicopter does not leave";
  // `_destroyDuration` is 1 s: at 0.5 s the body is still on its way down, and at 1.1 s it has
  // burst.
  world.StepSeconds(0.5);
  EXPECT_GT(Find("Heli/Body").GetTransform().Position().y, 1.0f) << "still falling";
  world.StepSeconds(0.6);
  EXPECT_EQ(Lookup("Heli/Body"), nullptr) << "burst into debris at the bottom";
  // The debris is an instance of the Wreck template placed under Heli, which outlives its body.
  EXPECT_NE(Lookup("Heli/Wreck(Clone)"), nullptr);
}

TEST_F(Helicopters, AMissileBlastBringsItDownAtOnceWhateverItsHealth) {
  Arrive();
  world.StepSeconds(1.0);
  // Without two ropes drawn beforehand, the count of 0 further down would prove nothing.
  ASSERT_EQ(RopesDrawn(), 2);
  // No hit has landed yet, so all four are left and this call passes over them.
  Controller().ExplodeImmediate(4.0f);
  EXPECT_TRUE(Controller().Destroyed());
  world.StepFrames(1);
  EXPECT_EQ(RopesDrawn(), 0) << "the ropes vanish at once";
}

TEST_F(Helicopters, ThreeMissilesAtARateOfTwoGoAtTwoFourAndSixSecondsAfterArrival) {
  Arrive();
  // The body, and this component with it, is removed when the helicopter leaves, so a Ref is held
  // that can tell whether it still exists.
  const engine::Ref<HelicopterShooting> shooting(Find("Heli/Body").GetComponent<HelicopterShooting>());
  // Just short of the first shot at 2 s; the next step goes just past it, and the two after that
  // do the same for 4 s and 6 s.
  world.StepSeconds(1.95);
  EXPECT_FALSE(Flying("Heli/Body/M1"));
  world.StepSeconds(0.1);
  EXPECT_TRUE(Flying("M1")) << "fired at 2 s, flying under the scene's root";
  EXPECT_FALSE(Flying("Heli/Body/M2"));
  world.StepSeconds(2.0);
  EXPECT_TRUE(Flying("M2"));
  world.StepSeconds(2.0);
  EXPECT_TRUE(Flying("M3"));
  EXPECT_EQ(shooting->Fired(), 3);
  // Has to stay short: the right rope is in at 4.9 s and the climb away takes 2 s, so the body is
  // gone at about 6.9 s. This check falls at about 6.6 s.
  world.StepSeconds(0.5);
  ASSERT_TRUE(shooting) << "it leaves about 0.8 s later";
  EXPECT_EQ(shooting->Fired(), 3) << "and then it stops";
}

TEST_F(Helicopters, AHangingMissileShotDownBeforeItsTurnIsSkippedForTheNext) {
  Arrive();
  Find("Heli/Body/M1").GetComponent<Brenvik::EnemyMissile>()->Explode();
  // M2 goes at 2 s, in the slot M1 would have had, and M3 follows at 4 s; a lost missile costs no
  // waiting time.
  world.StepSeconds(2.05);
  EXPECT_TRUE(Flying("M2")) << "the next one goes in its turn";
  EXPECT_FALSE(Flying("Heli/Body/M3"));
  world.StepSeconds(2.0);
  EXPECT_TRUE(Flying("M3"));
}

TEST_F(Helicopters, ARopeCountsOnceEvenWhenItsSoldierDiesAfterLanding) {
  Arrive();
  // Left: out at 1 s, stepped out at 1.4 s, landed at 2.4 s, reeled in at 2.9 s.
  world.StepSeconds(3.0);
  EXPECT_EQ(Leave().RopesIn(), 1);
  // Having stepped out, the soldier is a child of Heli and no longer of the cabin, hence the
  // shorter path.
  Find("Heli/Left").GetComponent<Brenvik::SoldierDie>()->Die(Vec3(0.0f));
  // Now about 4 s after arrival, while the right soldier slides until 4.4 s.
  world.StepSeconds(1.0);
  EXPECT_EQ(Leave().RopesIn(), 1) << "the landed soldier's death does not count his rope again";
  EXPECT_FALSE(Leave().Leaving()) << "the right soldier is still on his rope";
  // Right: landed at 4.4 s, reeled in at 4.9 s; the climb takes 2 s.
  world.StepSeconds(1.0);
  EXPECT_EQ(Leave().RopesIn(), 2);
  // Leaving begins only when both ropes are counted in, which is why counting one twice would send
  // the helicopter off with a soldier still on his rope.
  EXPECT_TRUE(Leave().Leaving());
  world.StepSeconds(2.1);
  EXPECT_EQ(Lookup("Heli/Body"), nullptr) << "removed without debris";
  // A helicopter that is shot down leaves a wreck, so its absence tells a departure from a crash.
  EXPECT_EQ(Lookup("Heli/Wreck(Clone)"), nullptr);
}

TEST_F(Helicopters, ShotDownMidSlideTheRopeGoesAndTheSoldierFallsWhenTheBodyBursts) {
  Arrive();
  // The right soldier stepped out at 1.4 s and slides for 3 s, so he is in the middle of it.
  world.StepSeconds(2.0);
  // He hangs under Heli and not under its body, so this reference holds after the body is removed.
  SceneObject& right = Find("Heli/Right");
  const float before = right.GetTransform().Position().y;
  Controller().ExplodeImmediate(1.0f);
  world.StepFrames(1);
  EXPECT_EQ(RopesDrawn(), 0) << "the drawn ropes go at once";
  world.StepSeconds(0.5);
  EXPECT_LT(right.GetTransform().Position().y, before) << "the slide goes on while the body falls";
  // He was authored without gravity, so what lowers him here is the slide; gravity comes on only
  // when the body bursts.
  EXPECT_FALSE(right.GetComponent<engine::Rigidbody>()->UseGravity());
  world.StepSeconds(0.6);
  EXPECT_EQ(Lookup("Heli/Body"), nullptr);
  EXPECT_TRUE(right.GetComponent<engine::Rigidbody>()->UseGravity()) << "it drops once the body bursts";
  EXPECT_FALSE(right.GetComponent<Brenvik::SoldierDie>()->IsDead()) << "not listed: it lives on";
  world.StepSeconds(3.0);
}

TEST_F(Helicopters, ShotDownBeforeItsRopesAreOutItTakesItsRidersDown) {
  Find("Heli").GetComponent<HelicopterMove>()->Activate(Tank());
  // Halfway through the 2 s flight: no rope is out and both soldiers still sit in the cabin.
  world.StepSeconds(1.0);
  Controller().ExplodeImmediate(1.0f);
  // A rider may be destroyed along with the helicopter, so the last check accepts an empty Ref as
  // well as a dead soldier.
  const engine::Ref<Brenvik::SoldierDie> left(Find("Heli/Cabin/Left").GetComponent<Brenvik::SoldierDie>());
  world.StepSeconds(0.5);
  EXPECT_FALSE(left->IsDead()) << "not before the body bursts";
  world.StepSeconds(0.6);
  EXPECT_EQ(Lookup("Heli/Body"), nullptr);
  EXPECT_TRUE(!left || left->IsDead()) << "no rider is left floating where the cabin was";
}

TEST_F(Helicopters, TheTankGoneDuringTheFlightLeavesItHoveringIdle) {
  Find("Heli").GetComponent<HelicopterMove>()->Activate(Tank());
  world.StepSeconds(1.0);
  engine::Destroy(&Find("Tank"));
  // Four seconds after the start the ropes would normally have been out for about a second, so an
  // unreleased rope shows that arrival without a tank starts nothing.
  world.StepSeconds(3.0);
  EXPECT_FALSE(Find("Heli/Body").GetComponent<HelicopterRopeDrop>()->RopeReleased());
  EXPECT_EQ(Find("Heli/Body").GetComponent<HelicopterShooting>()->Fired(), 0);
}

TEST_F(Helicopters, TheWobbleRidesWithTheBodyAndARestartLeavesOneChain) {
  auto& wobble = *Find("Heli/Body/Model").GetComponent<Brenvik::HelicopterRandomMove>();
  engine::Transform& body = Find("Heli/Body").GetTransform();
  engine::Transform& model = Find("Heli/Body/Model").GetTransform();
  wobble.StartMove();
  world.StepSeconds(0.3);
  // The first move lasts 0.5 s and is still running at 0.3 s, so this start has to replace it and
  // not add a second chain.
  wobble.StartMove();
  world.StepSeconds(0.3);
  // Lifts the body by 10 in the middle of a move. A wobble written in world space would leave the
  // model about that far behind; a local one stays within its 0.3 range.
  body.SetPosition(body.Position() + Vec3(0.0f, 10.0f, 0.0f));
  world.StepSeconds(0.3);
  EXPECT_LT(glm::distance(model.Position(), body.Position()), 0.5f) << "the model goes where the body goes";
  wobble.StopMove();
  const Vec3 stopped = model.LocalPosition();
  // Two seconds are four moves' worth of time, enough for a chain left over from either start to
  // show itself.
  world.StepSeconds(2.0);
  EXPECT_LT(glm::distance(model.LocalPosition(), stopped), 1e-4f) << "no move of an earlier start goes on";
}

}  // namespace
