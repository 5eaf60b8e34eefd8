/*
 * Fires rays at a small row of boxes and checks which are hit, in what order and with what
 * details. The fixture lays out the row for each test, and most tests then ask for the name of the
 * first hit under some layer mask and trigger setting. The later tests add objects of their own
 * and move, reshape or switch them between queries, to pin down when a change becomes visible with
 * and without a physics step.
 */
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {

using namespace engine;

constexpr int kWallLayer = 8;
constexpr int kEnemyLayer = 9;

// Along +Z from the origin: a trigger volume at z = 3, a wall (layer 8) at z = 6, an enemy
// body (layer 9) at z = 9. Each is a unit box.
class RaycastTest : public PhysicsTest {
 protected:
  // The boxes are 1 deep, so the near faces a ray meets lie at z 2.5, 5.5 and 8.5. The enemy has a
  // body without gravity, so it keeps its place in tests that run steps.
  RaycastTest() {
    Box(Object("Volume", {0, 0, 3})).SetIsTrigger(true);
    SceneObject& wall = Object("Wall", {0, 0, 6});
    wall.SetLayer(kWallLayer);
    Box(wall);
    SceneObject& enemy = Object("Enemy", {0, 0, 9});
    enemy.SetLayer(kEnemyLayer);
    Box(enemy);
    Body(enemy, false, false);
  }

  // The name of what the ray along +Z hits first, or "" for nothing.
  static std::string FirstHit(LayerMask mask, QueryTriggerInteraction triggers, float distance = 100.0f) {
    // Filled in only by a hit, so the collider is read after the early return for a miss.
    RaycastHit hit;
    if (!Physics::Raycast({0, 0, 0}, Directions::Forward, hit, distance, mask, triggers)) return "";
    return hit.collider->Owner().Name();
  }
};

TEST_F(RaycastTest, NearestHitFollowsLayerMaskAndTriggerSwitch) {
  struct Case {
    LayerMask mask;
    QueryTriggerInteraction triggers;
    float distance;
    std::string expected;
  };
  const LayerMask everything = LayerMask::Everything();
  // The second row relies on the global trigger switch being on at the start. The fourth clears
  // just the wall's layer from the mask, which lets the ray pass through to the enemy. The one
  // with distance 8 ends before the enemy's near face at 8.5 and finds nothing.
  const Case cases[] = {
      {everything, QueryTriggerInteraction::Collide, 100.0f, "Volume"},
      {everything, QueryTriggerInteraction::UseGlobal, 100.0f, "Volume"},
      {everything, QueryTriggerInteraction::Ignore, 100.0f, "Wall"},
      {LayerMask{~LayerMask::Of(kWallLayer).value}, QueryTriggerInteraction::Ignore, 100.0f, "Enemy"},
      {LayerMask::Of(kEnemyLayer), QueryTriggerInteraction::Collide, 100.0f, "Enemy"},
      {LayerMask::Of(kEnemyLayer), QueryTriggerInteraction::Collide, 8.0f, ""},
      {LayerMask::Nothing(), QueryTriggerInteraction::Collide, 100.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mask " + std::to_string(c.mask.value) + ", distance " + std::to_string(c.distance));
    EXPECT_EQ(FirstHit(c.mask, c.triggers, c.distance), c.expected);
  }
}

TEST_F(RaycastTest, GlobalSwitchDecidesWhenTheQueryDoesNotSay) {
  // Turning the switch off affects queries that use the global setting; one that asks for Collide
  // still meets the volume.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(FirstHit(LayerMask::Everything(), QueryTriggerInteraction::UseGlobal), "Wall");
  EXPECT_EQ(FirstHit(LayerMask::Everything(), QueryTriggerInteraction::Collide), "Volume");
}

TEST_F(RaycastTest, HitReportsPointNormalDistanceAndOwners) {
  RaycastHit hit;
  // The direction has length 2 on purpose: the distance must still come back as 8.5 in world
  // units, not halved. The start is off centre, so the hit point has to keep x 0.2 and y 0.1.
  ASSERT_TRUE(Physics::Raycast({0.2f, 0.1f, 0.0f}, {0, 0, 2}, hit, 100.0f, LayerMask::Of(kEnemyLayer)));
  EXPECT_TRUE(Near(hit.point, {0.2f, 0.1f, 8.5f}, 1e-3f));
  EXPECT_TRUE(Near(hit.normal, Directions::Back, 1e-3f));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  EXPECT_EQ(hit.transform, &hit.collider->GetTransform());
  ASSERT_NE(hit.rigidbody, nullptr);
  EXPECT_EQ(&hit.rigidbody->Owner(), &hit.collider->Owner());

  // Reuses the same hit, which still holds the enemy's body. The wall has none, so the query must
  // overwrite the pointer with null.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Directions::Forward, hit, 100.0f, LayerMask::Of(kWallLayer)));
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RaycastTest, DefaultMaskSkipsIgnoreRaycastLayer) {
  // Stands at z 1, closer than the rest of the row, so a ray given no mask reaches the volume only
  // by skipping this layer.
  SceneObject& blocker = Object("Blocker", {0, 0, 1});
  blocker.SetLayer(TagsAndLayers::Instance().NameToLayer("Ignore Raycast"));
  Box(blocker);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Directions::Forward, hit, 100.0f));
  EXPECT_EQ(hit.collider->Owner().Name(), "Volume");
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
  RaycastHit hit;
  // The ray starts at the centre of the wall, whose far face at z 6.5 must not count as a hit
  // either.
  ASSERT_TRUE(Physics::Raycast({0, 0, 6}, Directions::Forward, hit, 100.0f, LayerMask::Everything(),
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->Owner().Name(), "Enemy");
}

TEST_F(RaycastTest, ZeroDirectionOrDistanceHitsNothing) {
  // Both rays accept all layers and have boxes ahead of them, so only the zero vector or the zero
  // length can make them miss.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vec3(0.0f), 100.0f, LayerMask::Everything()));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Directions::Forward, 0.0f, LayerMask::Everything()));
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  std::vector<std::string> names;
  for (const RaycastHit& hit : Physics::RaycastAll({0, 0, 0}, Directions::Forward, 100.0f, LayerMask::Everything(),
                                                   QueryTriggerInteraction::Collide)) {
    names.push_back(hit.collider->Owner().Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Volume", "Wall", "Enemy"}));
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, Directions::Forward, 100.0f, LayerMask::Everything(),
                                QueryTriggerInteraction::Ignore)
                .size(),
            2u);
}

// Colliders on children of a body are part of it, yet each keeps its own layer for queries.
TEST_F(RaycastTest, ChildCollidersOfABodyKeepTheirOwnLayers) {
  // The tank has a body but no collider of its own, and it is kinematic. The row of the fixture
  // lies at y 0, out of reach of rays at y 5.
  SceneObject& tank = Object("Tank", {0, 5, 0});
  Body(tank, true);
  SceneObject& hull = Object("Hull", {0, 5, 3}, &tank.GetTransform());
  Box(hull);
  SceneObject& turret = Object("Turret", {0, 5, 5}, &tank.GetTransform());
  turret.SetLayer(kEnemyLayer);
  Box(turret);

  RaycastHit hit;
  // The hull is nearer but on another layer, so the ray passes through it. The hit names the
  // turret as collider and the parent's body as rigidbody.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Directions::Forward, hit, 100.0f, LayerMask::Of(kEnemyLayer)));
  EXPECT_EQ(hit.collider->Owner().Name(), "Turret");
  EXPECT_EQ(hit.rigidbody, tank.GetComponent<Rigidbody>());
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Directions::Forward, hit, 100.0f, LayerMask::Of(0)));
  EXPECT_EQ(hit.collider->Owner().Name(), "Hull");
}

// Queries see where the last step left things; SyncTransforms brings later moves in at once.
TEST_F(RaycastTest, MovedStaticColliderIsSeenAfterTheNextStepOrASync) {
  SceneObject& post = Object("Post", {5, 0, 0});
  Box(post);
  post.GetTransform().SetPosition({0, 0, 1});
  // The post already stands in front of the wall, but the query still works with its old place at
  // x 5.
  EXPECT_EQ(FirstHit(LayerMask::Everything(), QueryTriggerInteraction::Ignore), "Wall");
  Physics::SyncTransforms();
  EXPECT_EQ(FirstHit(LayerMask::Everything(), QueryTriggerInteraction::Ignore), "Post");
  post.GetTransform().SetPosition({5, 0, 0});
  StepPhysics(1);
  EXPECT_EQ(FirstHit(LayerMask::Everything(), QueryTriggerInteraction::Ignore), "Wall");
}

// Bodies enter the physics engine's broadphase when they are first needed: a body made or
// reshaped since the last step is met by a query at once, and one that went before the step
// leaves nothing behind.
TEST_F(RaycastTest, ABodyChangedSinceTheLastStepIsSeenAtOnceAndOneGoneBeforeItLeavesNothing) {
  // Leaves triggers out, as the volume at z 3 would otherwise hide the wall behind it.
  const auto firstSolid = [] { return FirstHit(LayerMask::Everything(), QueryTriggerInteraction::Ignore); };
  SceneObject& crate = Object("Crate", {0, 0, 2});
  Body(crate, false, false);
  BoxCollider& box = Box(crate, Vec3(0.5f));
  EXPECT_EQ(firstSolid(), "Crate");
  // Moves the shape and not the object: the box now spans x 2.75 to 3.25, clear of the ray at x 0.
  box.SetCenter({3, 0, 0});
  EXPECT_EQ(firstSolid(), "Wall") << "the crate's shape moved off the ray";
  SceneObject& passing = Object("Passing", {0, 0, 1});
  Body(passing, false, false);
  Box(passing, Vec3(0.5f));
  // Switched off before a step has run, so it must not turn up in the query below, nor after the
  // two steps that follow.
  passing.SetActive(false);
  EXPECT_EQ(firstSolid(), "Wall");
  StepPhysics(2);
  EXPECT_EQ(firstSolid(), "Wall");
  // Back on with no step in between, it has to be found at once, at z 1 in front of the wall.
  passing.SetActive(true);
  EXPECT_EQ(firstSolid(), "Passing");
}

}  // namespace
}  // namespace physics_test
