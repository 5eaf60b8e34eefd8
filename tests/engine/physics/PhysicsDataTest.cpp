/*
 * Checks that physics settings and components written as JSON reach the running engine with their
 * values intact, that bad data is refused with a readable message, that a simulation repeats
 * exactly, and that closest point queries follow the geometry of each shape. The data tests hand
 * project and scene text to a TestWorld and, once it has started, read the live components back by
 * type and path. The loading and repeat tests build worlds of their own, while the shape test uses
 * the world that PhysicsTest has already started.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ObjectLifetime.h"

namespace physics_test {
namespace {

using namespace engine;
using testing_support::TestData;
using testing_support::TestWorld;

// The physics section comes before the layer table it names.
constexpr const char* kProject = R"({
  "physics": {"gravity": [0, -20, 0], "queriesHitTriggers": false, "ignore": [["Player", "Enemy"], [10, 10]]},
  "layers": {"8": "Player", "9": "Enemy", "10": "Ground"}
})";

// The expected values in the first test are read straight off this text, so change both together.
// The Head gives its constraints as the number 80 where the Soldier gives names, and both must
// load as the same flags.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "layer": "Ground", "components": [
    {"type": "BoxCollider", "size": [20, 1, 20], "friction": 0.9, "bounciness": 0.1}]},
  {"name": "Zone", "components": [
    {"type": "BoxCollider", "center": [0, 0.5, 0], "isTrigger": true}]},
  {"name": "Soldier", "layer": "Enemy", "transform": {"position": [0, 3, 0]}, "components": [
    {"type": "Rigidbody", "mass": 70, "drag": 0.5, "angularDrag": 1, "useGravity": false, "isKinematic": true,
     "constraints": ["FreezeRotationX", "FreezeRotationZ"], "automaticCenterOfMass": false, "centerOfMass": [0, 1, 0]},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": "Z"}],
   "children": [{"name": "Head", "transform": {"position": [0, 1, 0]}, "components": [
     {"type": "SphereCollider", "radius": 0.2},
     {"type": "Rigidbody", "constraints": 80},
     {"type": "CharacterJoint", "connectedBody": "Soldier", "anchor": [0, -0.2, 0], "axis": [0, 1, 0],
      "swingAxis": [1, 0, 0], "lowTwistLimit": {"limit": -30}, "highTwistLimit": {"limit": 35},
      "swing1Limit": {"limit": 20}, "swing2Limit": {"limit": 10}, "enableCollision": true}]}]},
  {"name": "Door", "transform": {"position": [5, 0, 0]}, "components": [
    {"type": "Rigidbody"}, {"type": "BoxCollider"},
    {"type": "HingeJoint", "axis": [0, 1, 0], "useLimits": true, "limits": {"min": -90, "max": 5},
     "autoConfigureConnectedAnchor": false, "connectedAnchor": [4, 0, 0]}]},
  {"name": "Crate", "transform": {"position": [-10, 50, 0]}, "components": [
    {"type": "Rigidbody"}, {"type": "SphereCollider"}]}
]})";

// Walks the live components of type T and returns the first whose owner has exactly this path,
// parents joined by slashes as in "Soldier/Head". It throws instead of returning null, so callers
// can bind the reference at once and a missing component fails the test with its path in the
// message.
template <class T>
T& Find(const char* path) {
  for (T* found : FindObjectsOfType<T>()) {
    if (found->Owner().HierarchyPath() == path) return *found;
  }
  throw std::runtime_error(std::string("nothing at ") + path);
}

TEST(PhysicsData, ComponentsAndSettingsReadFromTheData) {
  TestWorld world;
  world.Load(TestData().Project(kProject).Scene("Main", kScene)).Start();

  EXPECT_TRUE(Near(Physics::Gravity(), {0, -20, 0}, 0.0f));
  EXPECT_FALSE(Physics::QueriesHitTriggers());
  // The pair was written as Player and Enemy, layers 8 and 9, and is asked for the other way
  // round, because ignoring has to be symmetric. A layer can also ignore itself, as 10 does, while
  // 8 and 10 were never paired.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 10));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 10));

  const auto& ground = Find<BoxCollider>("Ground");
  EXPECT_TRUE(Near(ground.Size(), {20, 1, 20}, 0.0f));
  EXPECT_FLOAT_EQ(ground.Friction(), 0.9f);
  EXPECT_FLOAT_EQ(ground.Bounciness(), 0.1f);
  const auto& zone = Find<BoxCollider>("Zone");
  EXPECT_TRUE(zone.IsTrigger());
  EXPECT_TRUE(Near(zone.Center(), {0, 0.5f, 0}, 0.0f));

  const auto& soldier = Find<Rigidbody>("Soldier");
  EXPECT_FLOAT_EQ(soldier.Mass(), 70.0f);
  EXPECT_FLOAT_EQ(soldier.Drag(), 0.5f);
  EXPECT_FLOAT_EQ(soldier.AngularDrag(), 1.0f);
  EXPECT_FALSE(soldier.UseGravity());
  EXPECT_TRUE(soldier.IsKinematic());
  EXPECT_EQ(soldier.Constraints(), RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  // The centre of mass is given in the body's own space: the Soldier stands unrotated at y 3, so a
  // local height of 1 ends up at 3 + 1 = 4 in the world.
  EXPECT_TRUE(Near(soldier.WorldCenterOfMass(), {0, 4, 0}, 1e-5f));
  const auto& capsule = Find<CapsuleCollider>("Soldier");
  EXPECT_FLOAT_EQ(capsule.Radius(), 0.3f);
  EXPECT_FLOAT_EQ(capsule.Height(), 1.8f);
  EXPECT_EQ(capsule.Direction(), CapsuleDirection::Z);

  EXPECT_EQ(Find<Rigidbody>("Soldier/Head").Constraints(),
            RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
  EXPECT_FLOAT_EQ(Find<SphereCollider>("Soldier/Head").Radius(), 0.2f);
  const auto& neck = Find<CharacterJoint>("Soldier/Head");
  // Compares addresses, since the name in the data has to resolve to the very Rigidbody on the
  // Soldier.
  EXPECT_EQ(neck.ConnectedBody(), &soldier);
  EXPECT_TRUE(Near(neck.Anchor(), {0, -0.2f, 0}, 0.0f));
  EXPECT_TRUE(Near(neck.Axis(), {0, 1, 0}, 0.0f));
  EXPECT_TRUE(Near(neck.SwingAxis(), {1, 0, 0}, 0.0f));
  EXPECT_FLOAT_EQ(neck.LowTwistLimit().limit, -30.0f);
  EXPECT_FLOAT_EQ(neck.HighTwistLimit().limit, 35.0f);
  EXPECT_FLOAT_EQ(neck.Swing1Limit().limit, 20.0f);
  EXPECT_FLOAT_EQ(neck.Swing2Limit().limit, 10.0f);
  EXPECT_TRUE(neck.EnableCollision());

  const auto& hinge = Find<HingeJoint>("Door");
  EXPECT_TRUE(hinge.UseLimits());
  EXPECT_FLOAT_EQ(hinge.Limits().min, -90.0f);
  EXPECT_FLOAT_EQ(hinge.Limits().max, 5.0f);
  // With automatic configuration off, the connected anchor must stay as written. No connected body
  // is named, so the pointer is null and the hinge holds to the world.
  EXPECT_FALSE(hinge.AutoConfigureConnectedAnchor());
  EXPECT_TRUE(Near(hinge.ConnectedAnchor(), {4, 0, 0}, 0.0f));
  EXPECT_EQ(hinge.ConnectedBody(), nullptr);

  // Gravity from the settings: a second of free fall at 20.
  world.StepFrames(60);
  // The crate starts at y 50 and drops only about 10 units in that second, so it is still far
  // above the ground and nothing has slowed it by contact.
  EXPECT_NEAR(Find<Rigidbody>("Crate").Velocity().y, -20.0f, 0.5f);
}

// Each case holds a single mistake and a fragment of the message it should bring, so the rest of
// the wording is free to change. Every case loads into a new world.
TEST(PhysicsData, WrongSettingsAreReportedWithTheirPlace) {
  struct Case {
    const char* project;
    const char* scene;
    std::string expected;
  };
  const char* plainScene = R"({"objects": []})";
  const Case cases[] = {
      {R"({"physics": {"ignore": [["Default", "Nope"]]}})", plainScene, "there is no layer \"Nope\""},
      {R"({"physics": {"ignore": [["Default"]]}})", plainScene, "a pair lists two layers"},
      {R"({"physics": {"ignore": [[0, 40]]}})", plainScene, "an index 0..31"},
      {R"({"physics": {"gravity": "down"}})", plainScene, "gravity"},
      {R"({"physics": {"wind": 1}})", plainScene, "no \"wind\""},
      {R"({})", R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody", "constraints": "Sideways"}]}]})",
       "\"Sideways\" is not a rigid body constraint"},
      {R"({})", R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody", "constraints": 1}]}]})",
       "constraint bits"},
      {R"({})", R"({"objects": [{"name": "A", "components": [{"type": "CapsuleCollider", "direction": "W"}]}]})",
       "\"W\" is not one of X, Y, Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TestWorld world;
    const std::vector<DataError> errors = world.TryLoad(TestData().Project(c.project).Scene("Main", c.scene), true);
    // ASSERT leaves the test when the count is not one, because front() on an empty vector is
    // undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(std::string(errors.front().what()).find(c.expected), std::string::npos) << errors.front().what();
  }
}

// The same scene, run twice from the start, ends in exactly the same poses.
TEST(PhysicsDeterminism, RunsRepeatExactly) {
  // The world is local to the lambda and is destroyed before the other call begins, so both runs
  // build the scene anew and only plain floats come out.
  auto run = [] {
    TestWorld world;
    world.Start();
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({20, 1, 20});
    std::vector<SceneObject*> crates;
    for (int i = 0; i < 12; ++i) {
      SceneObject& crate = SceneObject::Create("Crate");
      // Sideways shifts and growing tilts make the crates land unevenly, which gives the solver
      // varied contacts to repeat. Crate 4, for example, starts at (0.3, 5.4, 0), turned 28
      // degrees about X and 44 about Y.
      crate.GetTransform().SetPosition({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)});
      crate.GetTransform().SetEulerAngles({7.0f * i, 11.0f * i, 0});
      crate.AddComponent<BoxCollider>();
      crate.AddComponent<Rigidbody>();
      crates.push_back(&crate);
    }
    world.StepFrames(180);
    std::vector<float> poses;
    for (const SceneObject* crate : crates) {
      const Vec3 p = crate->GetTransform().Position();
      const Quat q = crate->GetTransform().Rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
  };
  // Compares the 12 × 7 = 84 floats of each run with no tolerance, so the smallest drift in one
  // value fails the test.
  EXPECT_EQ(run(), run());
}

// Each shape, moved, turned and scaled, answers ClosestPoint from its own geometry.
TEST_F(PhysicsTest, ClosestPointFollowsEachShape) {
  // The quarter turn carries the local centre offset of 0.5 to world +X, so the box is centred on
  // x 10.5. It spans x 10 to 11, and the doubled local X makes it span z −1 to 1.
  SceneObject& crate = Object("Crate", {10, 0, 0});
  crate.GetTransform().SetEulerAngles({0, 90, 0});
  crate.GetTransform().SetLocalScale({2, 1, 1});
  Box(crate).SetCenter({0, 0, 0.5f});
  SceneObject& ball = Object("Ball", {0, 10, 0});
  // A sphere cannot stretch along one axis, so the largest scale counts: 0.5 × 3 gives a radius of
  // 1.5 in all directions.
  ball.GetTransform().SetLocalScale({1, 3, 1});
  Sphere(ball, 0.5f);
  SceneObject& pill = Object("Pill", {0, 0, 10});
  auto& capsule = pill.AddComponent<CapsuleCollider>();
  // A height of 3 includes the round caps, so the pill reaches from z 8.5 to 11.5. With the radius
  // of 0.5 that the cases expect, its straight part runs from z 9 to 11, and a point beside it at
  // z 10.5 is answered at the same z.
  capsule.SetDirection(CapsuleDirection::Z);
  capsule.SetHeight(3.0f);

  struct Case {
    const Collider* collider;
    Vec3 from;
    Vec3 expected;
  };
  // The box's local +Z (its centre side) points along world +X; its local X (scaled 2) along −Z.
  const Case cases[] = {
      {crate.GetComponent<Collider>(), {20, 0, 0}, {11, 0, 0}},
      {crate.GetComponent<Collider>(), {10.5f, 0, 5}, {10.5f, 0, 1}},
      {crate.GetComponent<Collider>(), {10.2f, 0.1f, 0.3f}, {10.2f, 0.1f, 0.3f}},
      {ball.GetComponent<Collider>(), {5, 10, 0}, {1.5f, 10, 0}},
      {pill.GetComponent<Collider>(), {0, 0, 20}, {0, 0, 11.5f}},
      {pill.GetComponent<Collider>(), {3, 0, 10.5f}, {0.5f, 0, 10.5f}},
      {pill.GetComponent<Collider>(), {0, 0.2f, 9}, {0, 0.2f, 9}},
  };
  // The third and the last case start inside their shape and must come back unchanged, not pushed
  // out to the surface.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collider->Owner().Name());
    EXPECT_TRUE(Near(c.collider->ClosestPoint(c.from), c.expected, 1e-4f));
  }
}

}  // namespace
}  // namespace physics_test
