/*
 * Checks how a Transform combines its local pose with its parent's, what reparenting does to the
 * world pose, and how a change travels down to children, to game code and to physics. Several
 * tests share one parent that is moved, turned and scaled, so a slip in any of the three shows up
 * in the expected numbers. The fixture starts a fresh world for each test, objects enter it
 * through SceneObject::Create, and a refused operation is recognised by the line it leaves in that
 * world's log.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/MathExpect.h"
#include "support/TestWorld.h"

namespace {

using engine::SceneObject;
using engine::Transform;
using engine::Vec3;
using testing_support::TestWorld;
using testing_support::VecNear;

class TransformTest : public testing::Test {
 protected:
  TransformTest() { world.Start(); }

  // A parent at (10, 0, 0), turned 90° about Y, scaled 2, with a child 1 unit ahead of it.
  SceneObject& MakeParent() {
    // The turn maps local z (0, 0, 1) to world x (1, 0, 0) and the scale doubles it, so a child at
    // local (0, 0, 1) lands at (10, 0, 0) + (2, 0, 0) = (12, 0, 0). Changing any value here
    // changes the numbers expected in several tests.
    SceneObject& parent = SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(Vec3(2.0f));
    return parent;
  }

  TestWorld world;
};

TEST_F(TransformTest, ChildWorldPoseFollowsItsParent) {
  SceneObject& parent = MakeParent();
  Transform& child = SceneObject::Create("Child", &parent.GetTransform()).GetTransform();
  child.SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(VecNear(child.Position(), {12, 0, 0}));
  EXPECT_TRUE(VecNear(child.Forward(), {1, 0, 0}));
  EXPECT_TRUE(VecNear(child.LossyScale(), Vec3(2.0f)));

  // The child's world pose has just been read, so this move must make that result stale. The
  // offset (2, 0, 0) from turn and scale stays, giving (0, 5, 0) + (2, 0, 0).
  parent.GetTransform().SetPosition({0, 5, 0});
  EXPECT_TRUE(VecNear(child.Position(), {2, 5, 0})) << "a moved parent carries its child";
}

TEST_F(TransformTest, PointsDirectionsAndVectorsRoundTrip) {
  Transform& transform = MakeParent().GetTransform();
  const Vec3 local{1, 2, 3};
  EXPECT_TRUE(VecNear(transform.InverseTransformPoint(transform.TransformPoint(local)), local));
  EXPECT_TRUE(VecNear(transform.InverseTransformDirection(transform.TransformDirection(local)), local));
  EXPECT_TRUE(VecNear(transform.InverseTransformVector(transform.TransformVector(local)), local));
  EXPECT_TRUE(VecNear(transform.TransformDirection({0, 0, 1}), {1, 0, 0})) << "directions ignore scale";
  EXPECT_TRUE(VecNear(transform.TransformVector({0, 0, 1}), {2, 0, 0})) << "vectors take scale";
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  SceneObject& parent = MakeParent();
  Transform& kept = SceneObject::Create("Kept").GetTransform();
  kept.SetPosition({1, 2, 3});
  // Keeping the world pose means rewriting the local one: under this parent the local scale has to
  // become 0.5 and the local position (-1.5, 1, -4.5).
  kept.SetParent(&parent.GetTransform(), true);
  EXPECT_TRUE(VecNear(kept.Position(), {1, 2, 3}));
  EXPECT_TRUE(VecNear(kept.LossyScale(), Vec3(1.0f)));

  Transform& moved = SceneObject::Create("Moved").GetTransform();
  moved.SetLocalPosition({0, 0, 1});
  // With false the local values stay as they are, and the world position jumps from (0, 0, 1) to
  // (12, 0, 0).
  moved.SetParent(&parent.GetTransform(), false);
  EXPECT_TRUE(VecNear(moved.LocalPosition(), {0, 0, 1}));
  EXPECT_TRUE(VecNear(moved.Position(), {12, 0, 0}));

  // Without a second argument the world pose is kept. Had the local pose been kept instead, the
  // object would be back at (0, 0, 1).
  moved.SetParent(nullptr);
  EXPECT_TRUE(VecNear(moved.Position(), {12, 0, 0}));
  EXPECT_EQ(moved.Parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderADescendantIsRefused) {
  SceneObject& parent = MakeParent();
  SceneObject& child = SceneObject::Create("Child", &parent.GetTransform());
  // Accepting this would close a loop of parent and child in which a walk up the hierarchy never
  // ends, so the call must leave the hierarchy alone and log the reason.
  parent.GetTransform().SetParent(&child.GetTransform());
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_TRUE(world.Log().Contains("cannot become a child of its own descendant"));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  Transform& transform = SceneObject::Create("Turret").GetTransform();
  transform.SetPosition({1, 0, 1});
  transform.LookAt(Vec3{1, 0, 11});
  EXPECT_TRUE(VecNear(transform.Forward(), {0, 0, 1}));
  // Seen from (1, 0, 1) the target lies at offset (-10, 0, 0), so forward becomes (-1, 0, 0),
  // while up must not tilt.
  transform.LookAt(Vec3{-9, 0, 1});
  EXPECT_TRUE(VecNear(transform.Forward(), {-1, 0, 0}));
  EXPECT_TRUE(VecNear(transform.Up(), {0, 1, 0}));
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
  SceneObject& parent = MakeParent();
  for (const char* name : {"A", "B", "C"}) SceneObject::Create(name, &parent.GetTransform());
  // Moving C to the front shifts the others back by one: A, B, C becomes C, A, B, which leaves B
  // at index 2.
  parent.Child(2).GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(parent.Child(0).Name(), "C");
  EXPECT_EQ(parent.Child(1).Name(), "A");
  EXPECT_EQ(parent.Child(2).GetTransform().GetSiblingIndex(), 2);
  EXPECT_EQ(parent.GetTransform().Find("A")->Owner().Name(), "A");
  EXPECT_EQ(parent.GetTransform().Find("Nope"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheSubtree) {
  SceneObject& parent = SceneObject::Create("Parent");
  parent.SetActive(false);
  SceneObject& object = SceneObject::Create("Object");
  // The object's own switch stays on and only its state in the hierarchy follows the parent, which
  // is why activating the parent later is enough to bring it back.
  object.GetTransform().SetParent(&parent.GetTransform());
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_FALSE(object.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_TRUE(object.ActiveInHierarchy());
}

// Marking a branch changed stops at a branch already marked; each flag cleared below must open
// it again, also for a child that joined the branch after it was marked.
TEST_F(TransformTest, AMoveReachesEveryTransformBelowAfterAnyOfItsFlagsWasCleared) {
  Transform& parent = SceneObject::Create("Parent").GetTransform();
  Transform& child = SceneObject::Create("Child", &parent).GetTransform();
  child.SetLocalPosition({0, 0, 1});
  parent.SetPosition({1, 0, 0});
  Transform& late = SceneObject::Create("Late", &child).GetTransform();
  // Only these two flags are cleared. The parent's is still set from its first move, so the next
  // move starts at a marked transform and must reach both descendants all the same.
  late.SetHasChanged(false);
  child.SetHasChanged(false);
  parent.SetPosition({2, 0, 0});
  EXPECT_TRUE(child.HasChanged());
  EXPECT_TRUE(late.HasChanged()) << "a child that joined a marked branch";
  EXPECT_TRUE(VecNear(late.Position(), {2, 0, 1}));
  parent.SetPosition({3, 0, 0});
  EXPECT_TRUE(VecNear(late.Position(), {3, 0, 1})) << "a world pose read in between is refreshed again";
  // Here the child, where the next move begins, keeps its flag and only the transform below it has
  // been cleared.
  late.SetHasChanged(false);
  child.SetLocalPosition({0, 0, 2});
  EXPECT_TRUE(late.HasChanged());
  EXPECT_TRUE(VecNear(late.Position(), {3, 0, 2}));
}

// HasChanged belongs to game code; the physics world watches moves through a flag of its own.
TEST_F(TransformTest, HasChangedIsNeitherClearedByPhysicsNorHidesMovesFromIt) {
  Transform& wall = SceneObject::Create("Wall").GetTransform();
  wall.Owner().AddComponent<engine::BoxCollider>();
  wall.SetPosition({0, 0, 5});
  world.StepFrames(3);
  EXPECT_TRUE(wall.HasChanged()) << "physics steps leave the game's flag alone";

  wall.SetHasChanged(false);
  wall.SetPosition({0, 0, 10});
  // Clearing the flag again after the move leaves HasChanged false at the moment physics
  // synchronises. The ray must still meet the near face at 10 - 0.5 = 9.5; a collider left at z =
  // 5 would give 4.5.
  wall.SetHasChanged(false);
  engine::Physics::SyncTransforms();
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0, 0, 0}, engine::Directions::Forward, hit, 100.0f));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f) << "physics saw the move the game's flag no longer shows";
}

}  // namespace
