/*
 * Tests the player's rocket: how long its flight takes, how it ends in the open, what it does on
 * contact and which settings are refused at load time. Each rocket is created from a template,
 * sent off with Move and followed by stepping time. A rocket removes itself when its flight ends
 * or it touches something, so tests that outlast it hold a Ref, which turns false once the object
 * is gone. Impacts are looked for under the object hit, or under the level if that object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataError.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/level/LevelParent.h"
#include "game/player/Missile.h"
#include "game/vehicles/ExplosiveObject.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::ExplosiveObject;
using Brenvik::Missile;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// Rockets at 8 units a second (4 units every 0.5 s) fired along +z at a wall and at two barrels,
// one that takes a single hit and one that takes three.
TestData RocketData(const std::string& rocketSettings = R"("_speed": 0.5, "_distance": 4)") {
  // The settings are pasted in as the last fields of the Missile component, so they must be
  // written as JSON members without a trailing comma. This lets a test leave out or spoil a single
  // field while the rest of the data stays valid.
  TestData data;
  data.Template("Impact", R"({"name": "Impact"})")
      .Template("Rocket", R"({"name": "Rocket", "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1},
          {"type": "Missile", "_particleSystem": "Impact", )" +
                              rocketSettings + "}]}")
      .Scene("Game", R"({"objects": [
          {"name": "Level"},
          {"name": "Wall", "transform": {"position": [0, 0, 10]}, "components": [{"type": "BoxCollider"}]},
          {"name": "Barrel", "transform": {"position": [5, 0, 10]},
           "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject", "_noHits": 1}]},
          {"name": "Crate", "transform": {"position": [-5, 0, 10]},
           "components": [{"type": "BoxCollider"}, {"type": "ExplosiveObject", "_noHits": 3}]}
        ]})");
  return data;
}

class Missiles : public testing::Test {
 protected:
  Missiles() { Begin(RocketData()); }
  void Begin(const TestData& data) {
    world.Load(data).Start();
    // Impacts whose target is destroyed are put under this object, so it is set before any rocket
    // flies.
    Brenvik::LevelParent::Set(&Root("Level").GetTransform());
  }
  SceneObject& Root(const std::string& name) {
    for (SceneObject* root : world.Scenes().ActiveScene().Roots()) {
      if (root->Name() == name) return *root;
    }
    // A missing object ends the test with its name in the message. Tests that expect an object to
    // be gone use Find, which returns null instead.
    throw std::runtime_error("no root " + name);
  }
  engine::Transform* Find(const std::string& name) {
    for (SceneObject* root : world.Scenes().ActiveScene().Roots()) {
      if (root->Name() == name) return &root->GetTransform();
    }
    return nullptr;
  }
  Missile& Fire(const Vec3& from) {
    return *engine::Instantiate(*world.Assets().FindTemplate("Rocket"), from, engine::kIdentityRotation)
                .GetComponent<Missile>();
  }
  std::size_t ImpactsUnder(const std::string& name) {
    std::size_t count = 0;
    const SceneObject& parent = Root(name);
    // Looks at direct children only, and by the clone's name, so the impact must hang right below
    // the given object.
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) count += parent.Child(i).Name() == "Impact(Clone)" ? 1 : 0;
    return count;
  }

  TestWorld world;
};

TEST_F(Missiles, FlightTimeGrowsWithTheDistanceToTheTarget) {
  struct FlightCase {
    float distance;
    float seconds;
  };
  // The duration is the distance divided by _distance, times _speed: 8 / 4 * 0.5 = 1 s, and 2 / 4
  // * 0.5 = 0.25 s. The rockets are created at y = 5, above the wall and barrels.
  for (const FlightCase flight : {FlightCase{4, 0.5f}, FlightCase{8, 1.0f}, FlightCase{2, 0.25f}}) {
    Missile& rocket = Fire({0, 5, 0});
    rocket.Move(Vec3(flight.distance, 5, 0));
    EXPECT_FLOAT_EQ(rocket.Flight().Duration(), flight.seconds) << flight.distance;
    engine::Destroy(&rocket.Owner());
  }
  Missile& ahead = Fire({0, 5, 0});
  ahead.Move();
  EXPECT_FLOAT_EQ(ahead.Flight().Duration(), 0.5f) << "straight ahead: exactly _speed";
}

TEST_F(Missiles, AFlightThatTouchesNothingEndsAtItsPointWithoutAnImpact) {
  Missile& rocket = Fire({0, 5, 0});
  const engine::Ref<SceneObject> flying(&rocket.Owner());
  rocket.Move(Vec3(4, 5, 0));
  // Four units take 0.5 s, so the rocket must still exist at 0.45 s and be gone at 0.55 s.
  world.StepSeconds(0.45);
  ASSERT_TRUE(flying);
  world.StepSeconds(0.1);
  EXPECT_FALSE(flying) << "gone when the flight ends";
  EXPECT_EQ(ImpactsUnder("Level"), 0u);
}

TEST_F(Missiles, OnContactTheyHitWhatTheyTouchAndLeaveTheImpactThere) {
  struct ContactCase {
    const char* target;
    float x;
    const char* impactUnder;
  };
  const ContactCase cases[] = {
      {"Wall", 0, "Wall"},
      {"Crate", -5, "Crate"},
      // The barrel explodes and goes at the end of the frame: the impact goes to the level.
      {"Barrel", 5, "Level"},
  };
  for (const ContactCase& contact : cases) {
    Missile& rocket = Fire({contact.x, 0, 0});
    const engine::Ref<SceneObject> flying(&rocket.Owner());
    // The end point lies 20 units ahead, a flight of 2.5 s. After 1.5 s the rocket could have come
    // 12 units, past the targets at z = 10 but short of its own end, so if it is gone, the contact
    // ended it.
    rocket.Move(Vec3(contact.x, 0, 20));
    world.StepSeconds(1.5);
    EXPECT_FALSE(flying) << contact.target;
    EXPECT_EQ(ImpactsUnder(contact.impactUnder), 1u) << contact.target;
  }
  EXPECT_FLOAT_EQ(Root("Crate").GetComponent<ExplosiveObject>()->NoHits(), 2.0f) << "one hit";
  EXPECT_EQ(Find("Barrel"), nullptr);
}

TEST(MissileSettings, AReferenceDistanceThatIsNotPositiveIsRefusedWhileTheDataLoads) {
  struct DistanceCase {
    const char* settings;
    const char* problem;
  };
  // The first two values would make the division by the distance meaningless; the third case
  // leaves the field out altogether and must give a different message. All three errors have to
  // point to the Rocket template and to _distance.
  for (const DistanceCase& bad : {DistanceCase{R"("_speed": 0.5, "_distance": 0)", "must be greater than 0, got 0"},
                                  DistanceCase{R"("_speed": 0.5, "_distance": -4)", "must be greater than 0, got -4"},
                                  DistanceCase{R"("_speed": 0.5)", "required, but left empty"}}) {
    TestWorld world;
    const std::vector<engine::DataError> errors = world.TryLoad(RocketData(bad.settings));
    ASSERT_FALSE(errors.empty()) << bad.settings;
    EXPECT_EQ(errors.front().Where().object, "Rocket") << bad.settings;
    EXPECT_EQ(errors.front().Where().field, "_distance") << bad.settings;
    EXPECT_NE(errors.front().Problem().find(bad.problem), std::string::npos) << errors.front().what();
  }
}

}  // namespace
