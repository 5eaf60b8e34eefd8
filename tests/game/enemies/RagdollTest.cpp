/*
 * Checks what becomes of a dead body: how it is thrown, when gravity takes hold of it, how it
 * gives way or bursts when the tank touches it, and whether blood effects are shown. The fixture
 * loads a small world of its own with a ground, a tank and a level object under which bodies and
 * effects appear. Some tests let physics produce the contact; others hand a made-up Collision
 * straight to OnCollisionEnter(), which fixes the moment of contact to the frame. Stepping the
 * world then lets the delays run out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Variables.h"
#include "game/enemies/BodyParticlesController.h"
#include "game/enemies/RagdollController.h"
#include "game/level/LevelParent.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::RagdollController;
using Brenvik::Systems::Core::ReactiveVariables::BoolVariable;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// A two-part body (a torso that takes the throw, a head on a joint), a bursting variant, a blood
// effect, a ground and a tank that nothing moves.
TestData BodyData() {
  // Both parts start with gravity off, so a body hangs where it is made until its controller
  // switches gravity on. Player and Ground ignore each other, so the tank resting on the ground
  // makes no contact, and its frozen constraints keep a body from pushing it.
  TestData data;
  data.Project(R"({"layers": {"8": "Player", "10": "Ground", "12": "Ragdoll"},
                   "physics": {"ignore": [["Player", "Ground"]]}})")
      .Shared("shared/settings.json", R"([{"name": "BloodActivated", "type": "BoolVariable", "val": true}])")
      .Template("Body", R"({"name": "Body", "layer": "Ragdoll", "components": [
          {"type": "Rigidbody", "mass": 10, "useGravity": false},
          {"type": "BoxCollider", "center": [0, 1, 0], "size": [0.4, 0.8, 0.3]},
          {"type": "RagdollController", "_spine": ".", "_gravityDelay": 0.3,
           "_rigidbodies": [".", "Head"], "_colliders": [".", "Head"]}],
        "children": [{"name": "Head", "layer": "Ragdoll", "transform": {"position": [0, 1.6, 0]}, "components": [
          {"type": "Rigidbody", "mass": 2, "useGravity": false}, {"type": "SphereCollider", "radius": 0.15},
          {"type": "CharacterJoint", "connectedBody": "."}]}]})")
      .Template("Bare", R"({"template": "Body", "name": "Bare",
          "components": [{"type": "RagdollController", "_rigidbodies": [], "_colliders": []}]})")
      .Template("Burst", R"({"name": "Burst"})")
      .Template("BurstingBody", R"({"template": "Body", "name": "BurstingBody", "components": [
          {"type": "BodyParticlesController", "add": true, "_bodyExplosionParticles": "Burst", "_body": "."}]})")
      .Template(
          "Blood",
          R"({"name": "Blood", "components": [{"type": "BloodParticle", "_isBloodActivated": "BloodActivated"}]})")
      .Scene("Game", R"({"objects": [
          {"name": "Level"},
          {"name": "Ground", "layer": "Ground", "components": [{"type": "BoxCollider", "center": [0, -0.5, 0], "size": [20, 1, 20]}]},
          {"name": "Tank", "tag": "Player", "layer": "Player", "transform": {"position": [0, 0, -10]},
           "components": [{"type": "Rigidbody", "useGravity": false, "constraints": "FreezeAll"},
                          {"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 3]}]},
          {"name": "Soldier", "components": [{"type": "BoxCollider"}]}
        ]})");
  return data;
}

class Ragdolls : public testing::Test {
 protected:
  Ragdolls() {
    world.Load(BodyData()).Start();
    // The level parent is set before a test makes anything, because the burst is later looked for
    // among the children of Level.
    Brenvik::LevelParent::Set(&Root("Level").GetTransform());
    world.StepFrames(1);
  }
  SceneObject& Root(const std::string& name) {
    for (SceneObject* root : world.Scenes().ActiveScene().Roots()) {
      if (root->Name() == name) return *root;
    }
    throw std::runtime_error("no root " + name);
  }
  SceneObject& Make(const std::string& name, const Vec3& at) {
    return engine::Instantiate(*world.Assets().FindTemplate(name), at, engine::kIdentityRotation,
                               &Root("Level").GetTransform());
  }
  // A contact as the body's components hear it, from a collider of `other`.
  static engine::Collision TouchedBy(SceneObject& other) {
    // Only these fields are filled in; the relative velocity keeps its default, so this contact
    // says who touched the body and not how hard.
    engine::Collision collision;
    collision.collider = other.GetComponent<engine::Collider>();
    collision.rigidbody = other.GetComponent<engine::Rigidbody>();
    collision.transform = &other.GetTransform();
    collision.contacts.push_back({.point = other.GetTransform().Position()});
    return collision;
  }
  static std::vector<bool> CollidersEnabled(SceneObject& body) {
    std::vector<bool> enabled;
    // The torso's own collider counts as well as the head's, which gives two entries for a Body.
    // The tests expect both to be equal, so their order does not matter.
    for (engine::Collider* collider : body.GetComponentsInChildren<engine::Collider>())
      enabled.push_back(collider->Enabled());
    return enabled;
  }

  TestWorld world;
};

TEST_F(Ragdolls, AThrownBodyFloatsForItsGravityDelayThenFalls) {
  SceneObject& body = Make("Body", {0, 5, 0});
  auto& torso = *body.GetComponent<engine::Rigidbody>();
  auto& head = *body.GetTransform().Find("Head")->Owner().GetComponent<engine::Rigidbody>();
  // The blow comes from one unit below the body at y = 5, so it drives the body upwards.
  body.GetComponent<RagdollController>()->Throw({0, 4, 0}, 1000, 5);
  const float start = body.GetTransform().Position().y;
  world.StepFrames(2);
  // The two frames before the loop let the throw turn into velocity. The loop then runs to frame
  // 17, which is 0.283 s and still short of the 0.3 s delay; two more frames make 0.317 s and pass
  // it.
  for (int frame = 2; frame < 17; ++frame) {
    world.StepFrames(1);
    EXPECT_GT(torso.Velocity().y, 0.0f) << "still rising at frame " << frame;
  }
  EXPECT_GT(body.GetTransform().Position().y, start);
  EXPECT_FALSE(torso.UseGravity());
  world.StepFrames(2);  // 0.3 s
  EXPECT_TRUE(torso.UseGravity());
  EXPECT_TRUE(head.UseGravity());
  world.StepSeconds(1.0);
  EXPECT_LT(torso.Velocity().y, 0.0f) << "falling";
}

TEST_F(Ragdolls, TheTanksFirstContactSwitchesTheCollidersOff200MillisecondsLater) {
  SceneObject& body = Make("Body", {0, 5, 0});
  auto& controller = *body.GetComponent<RagdollController>();
  controller.OnCollisionEnter(TouchedBy(Root("Soldier")));
  EXPECT_FALSE(controller.Exploded()) << "only the tank counts";

  controller.OnCollisionEnter(TouchedBy(Root("Tank")));
  world.StepFrames(11);  // 0.183 s
  EXPECT_EQ(CollidersEnabled(body), (std::vector<bool>{true, true}));
  // If this contact restarted the 200 ms, the colliders would stay on until about 0.383 s and the
  // check at 0.217 s would fail.
  controller.OnCollisionEnter(TouchedBy(Root("Tank")));  // a second contact does not start again
  world.StepFrames(2);                                   // 0.217 s
  EXPECT_EQ(CollidersEnabled(body), (std::vector<bool>{false, false}));
}

TEST_F(Ragdolls, ABodyTheTankDrivesIntoNeverHoldsItUpAndSinksThroughTheGround) {
  SceneObject& body = Make("Body", {0, 0, 0});
  // The lowest collider starts 0.6 above the ground, so the body first has to wait out its gravity
  // delay, drop and settle before its height can serve as the reference.
  world.StepSeconds(1.5);
  const float lying = body.GetTransform().Position().y;
  EXPECT_LT(std::abs(body.GetComponent<engine::Rigidbody>()->Velocity().y), 0.05f) << "at rest on the ground";
  // Placing the tank over the body makes physics report the contact, so this covers the whole path
  // from collision to controller.
  Root("Tank").GetTransform().SetPosition({0, 0, 0});
  // The colliders go off 0.2 s after the contact, which leaves about 0.8 s of free fall, ample for
  // sinking the half unit asked for below.
  world.StepSeconds(1.0);
  EXPECT_TRUE(body.GetComponent<RagdollController>()->Exploded());
  EXPECT_LT(body.GetTransform().Position().y, lying - 0.5f);
  EXPECT_EQ(Root("Tank").GetTransform().Position(), Vec3(0.0f)) << "the tank is not pushed";
}

TEST_F(Ragdolls, ABodyBurstsOnceWhenTheTankTouchesIt) {
  SceneObject& body = Make("BurstingBody", {2, 5, 3});
  auto& burst = *body.GetComponent<Brenvik::BodyParticlesController>();
  burst.OnCollisionEnter(TouchedBy(Root("Soldier")));
  EXPECT_FALSE(body.IsDestroying());
  burst.OnCollisionEnter(TouchedBy(Root("Tank")));
  // The body is only marked for destruction at this point and can still hear contacts, so a second
  // one in the same frame must not make a second burst.
  burst.OnCollisionEnter(TouchedBy(Root("Tank")));
  EXPECT_TRUE(body.IsDestroying());
  world.StepFrames(1);
  SceneObject& level = Root("Level");
  // Both the body and its burst belong under Level, so a count of one after the frame means that
  // the body has left and a single burst has come. The assertion also guards the Child(0) calls
  // below.
  ASSERT_EQ(level.ChildCount(), 1u) << "one burst, the body gone";
  EXPECT_EQ(level.Child(0).Name(), "Burst(Clone)");
  EXPECT_EQ(level.Child(0).GetTransform().Position(), Vec3(2, 5, 3));
}

TEST_F(Ragdolls, BloodSwitchedOffTakesEffectsAwayAsTheyAppear) {
  auto& blood = *world.Assets().Find<BoolVariable>("BloodActivated");
  const engine::Ref<SceneObject> shown(&Make("Blood", {0, 1, 0}));
  // The variable is a shared asset of this test's own world, so changing it does not reach other
  // tests. The effect made earlier survives the change, while one made now is inactive at once and
  // destroyed a frame later.
  blood.SetValue(false);
  const engine::Ref<SceneObject> hidden(&Make("Blood", {0, 1, 0}));
  EXPECT_FALSE(hidden->ActiveSelf()) << "never drawn";
  world.StepFrames(1);
  EXPECT_FALSE(hidden);
  EXPECT_TRUE(shown) << "made while blood was on";
  blood.SetValue(true);
  const engine::Ref<SceneObject> again(&Make("Blood", {0, 1, 0}));
  world.StepFrames(1);
  EXPECT_TRUE(again);
}

TEST_F(Ragdolls, GetReferencesCollectsEveryBodyAndColliderTheRootsIncluded) {
  SceneObject& body = Make("Bare", {0, 5, 0});
  auto& controller = *body.GetComponent<RagdollController>();
  // Bare starts with empty lists, so whatever the controller switches below must have been found
  // by this call.
  controller.GetReferences();
  controller.OnCollisionEnter(TouchedBy(Root("Tank")));
  // 0.4 s is past both the 0.2 s for the colliders and the 0.3 s for gravity. A collider left out
  // would still be enabled, and a head left out would still be without gravity.
  world.StepSeconds(0.4);
  EXPECT_EQ(CollidersEnabled(body), (std::vector<bool>{false, false}));
  EXPECT_TRUE(body.GetTransform().Find("Head")->Owner().GetComponent<engine::Rigidbody>()->UseGravity());
}

}  // namespace
