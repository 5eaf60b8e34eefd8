/*
 * Tests a tower part, a whole tower and a building by calling their contact methods directly with
 * contacts made by hand, so speed and partner are exactly known. The fixture loads one scene for
 * all three and counts camera shakes from the start. Root finds objects by name and Touch wraps
 * one of them as a contact. Frames are stepped where a test needs removals, delays or forces to
 * take effect.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/schedule/Scheduler.h"
#include "game/core/Event.h"
#include "game/vehicles/DestructibleBuilding.h"
#include "game/vehicles/Tower.h"
#include "game/vehicles/TowerPartExplosion.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::Vector3Event;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// A tower of a root and four parts, one of them a piece that shows its hidden debris when hit;
// a building on a body; a stand-in for the tank and one for the player's missile.
TestData StructuresData() {
  // The cabin's debris is its sibling and not its child, so it stays when the cabin is removed.
  // Leg 3 already has a body, which covers a part that needs none added. The building has no
  // gravity, so its velocity comes from the knocks alone.
  TestData data;
  data.Project(R"({"tags": ["PlayerMissile"]})")
      .Shared("shared/combat.json", R"([{"name": "CameraShake", "type": "Vector3Event"},
          {"name": "Shake", "type": "CameraShakeConfig", "_duration": 0.3, "_strength": 0.5, "_vibrato": 12}])")
      .Scene("Game", R"({"objects": [
          {"name": "Tower", "components": [{"type": "Tower", "_velocityMagnitude": 3}, {"type": "BoxCollider"}],
           "children": [
             {"name": "Leg 1"}, {"name": "Leg 2"}, {"name": "Leg 3", "components": [{"type": "Rigidbody"}]},
             {"name": "Cabin", "components": [{"type": "BoxCollider"},
               {"type": "TowerPartExplosion", "_noHits": 1, "_partsObject": "Tower/Cabin Debris",
                "_cameraShakeConfig": "Shake", "_onCameraShake": "CameraShake"}]},
             {"name": "Cabin Debris", "active": false}]},
          {"name": "Building", "transform": {"position": [10, 0, 0]},
           "components": [{"type": "Rigidbody", "mass": 4, "useGravity": false}, {"type": "BoxCollider"},
                          {"type": "DestructibleBuilding"}]},
          {"name": "Tank", "tag": "Player"},
          {"name": "Missile", "tag": "PlayerMissile", "transform": {"rotation": [0, 90, 0]},
           "components": [{"type": "BoxCollider", "isTrigger": true}]}]})");
  return data;
}

class Structures : public testing::Test {
 protected:
  void SetUp() override {
    world.Load(StructuresData()).Start();
    world.Assets().Find<Vector3Event>("CameraShake")->Subscribe(Vector3Event::Handler::Function([this](Vec3) {
      ++shakes;
    }));
  }
  // Throws on an unknown name, so a misspelt object ends the test with a clear message.
  SceneObject& Root(const std::string& name) {
    engine::Scene& scene = world.Scenes().ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
      if (scene.Root(i).Name() == name) return scene.Root(i);
    }
    throw std::runtime_error("no root " + name);
  }
  // Fills in the other object and the relative velocity; the remaining fields keep their defaults.
  engine::Collision Touch(const std::string& by, const Vec3& velocity) {
    engine::Collision touch;
    touch.transform = &Root(by).GetTransform();
    touch.relativeVelocity = velocity;
    return touch;
  }

  TestWorld world;
  int shakes = 0;
};

TEST_F(Structures, ATowerPartHitTwiceInOneFrameBreaksOnceWithOneShake) {
  auto& part = *Root("Tower").GetTransform().Find("Cabin")->Owner().GetComponent<Brenvik::TowerPartExplosion>();
  int told = 0;
  part.onDestroy.AddListener(engine::Callback<>::Function([&] { ++told; }));
  // The tank's touch (with its shake), a bullet and the tank again, all in one frame.
  part.OnCollisionEnter(Touch("Tank", Vec3(0.0f)));
  part.Explode(Vec3(0.0f));
  part.OnCollisionEnter(Touch("Tank", Vec3(0.0f)));
  EXPECT_EQ(told, 1);
  // Of the three hits the first breaks the part and shakes the camera. The part still exists for
  // the other two, which must change nothing.
  EXPECT_EQ(shakes, 1);
  EXPECT_TRUE(Root("Tower").GetTransform().Find("Cabin Debris")->Owner().ActiveSelf()) << "its debris shows";
  world.StepFrames(1);
  EXPECT_EQ(Root("Tower").GetTransform().Find("Cabin"), nullptr);
}

TEST_F(Structures, ATowerStruckHardFallsApartOnceAndMostOfItIsGoneTwoSecondsLater) {
  auto& tower = *Root("Tower").GetComponent<Brenvik::Tower>();
  // The tower's _velocityMagnitude is 3, so 2.9 must leave it whole and 3.5 must break it.
  tower.OnCollisionEnter(Touch("Tank", Vec3(0, 0, 2.9f)));
  EXPECT_FALSE(tower.Broken()) << "too slow";
  // Taken before the break, so that the tasks it starts can be told from those already running.
  const std::size_t before = engine::Scheduler::Current().RunningCount();
  tower.OnCollisionEnter(Touch("Tank", Vec3(0, 0, 3.5f)));
  const std::size_t scheduled = engine::Scheduler::Current().RunningCount() - before;
  EXPECT_TRUE(tower.Broken());
  EXPECT_GE(scheduled, 1u);
  // The component goes at the end of the frame; a second contact before then breaks nothing more.
  tower.OnCollisionEnter(Touch("Tank", Vec3(0, 0, 5)));
  EXPECT_EQ(engine::Scheduler::Current().RunningCount() - before, scheduled);
  // Passing true includes inactive objects, so the hidden cabin debris is checked as well.
  for (engine::Transform* part : Root("Tower").GetComponentsInChildren<engine::Transform>(true)) {
    EXPECT_NE(part->Owner().GetComponent<engine::Rigidbody>(), nullptr) << part->Owner().Name() << " got a body";
  }
  world.StepFrames(1);
  // The component goes but its object stays, so `tower` must not be used from here on, and later
  // lines start from Root again.
  EXPECT_EQ(Root("Tower").GetComponent<Brenvik::Tower>(), nullptr);
  world.StepSeconds(1.9);
  const std::size_t parts = Root("Tower").GetComponentsInChildren<engine::Transform>(true).size();
  // The root, three legs, the cabin and its hidden debris make six. One frame and 1.9 s are still
  // short of the two seconds; the further 0.2 s passes them.
  EXPECT_EQ(parts, 6u) << "all there until two seconds have passed";
  world.StepSeconds(0.2);
  EXPECT_EQ(engine::Scheduler::Current().RunningCount(), before) << "every removal has run";
}

TEST_F(Structures, ThePlayersMissileKnocksABuildingAlongItsFlight) {
  auto& building = *Root("Building").GetComponent<Brenvik::DestructibleBuilding>();
  auto& body = *Root("Building").GetComponent<engine::Rigidbody>();
  // A speed of 9 from the tank must not move the building: what counts is who touches it, not how
  // fast.
  building.OnCollisionEnter(Touch("Tank", Vec3(0, 0, 9)));
  world.StepFrames(1);
  EXPECT_EQ(body.Velocity(), Vec3(0.0f)) << "only the missile";
  // The missile reaches the building as a trigger here and as a collision below, and both must
  // knock it equally. The frame after each call lets the physics turn the force into velocity.
  building.OnTriggerEnter(*Root("Missile").GetComponent<engine::Collider>());
  world.StepFrames(1);
  // 20 along the missile's forward (+x), on a body of mass 4.
  EXPECT_NEAR(glm::distance(body.Velocity(), Vec3(5, 0, 0)), 0.0f, 1e-3f);
  // This contact has no relative velocity, so the push comes from the missile's direction alone.
  // It adds another 20 / 4 = 5 to the 5 already there.
  building.OnCollisionEnter(Touch("Missile", Vec3(0.0f)));
  world.StepFrames(1);
  EXPECT_NEAR(body.Velocity().x, 10.0f, 1e-3f);
}

}  // namespace
