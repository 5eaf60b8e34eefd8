/*
 * Runs transform tweens on an object in a small test world and compares where its transform stands
 * after a known number of frames. StepFrames carries a tween forward at 60 frames to the second,
 * so 30 frames finish half a second. The moved object hangs under a parent that is shifted and
 * turned, which makes world and local results differ. The last test routes body tweens through
 * recording writers instead.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/BodyMover.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"
#include "VectorMatchers.h"

namespace {

using engine::Axis;
using engine::Ease;
using engine::LoopType;
using engine::Quat;
using engine::SceneObject;
using engine::Transform;
using engine::Tween;
using engine::Vec3;
namespace Tweens = engine::Tweens;
using tween_testing::NearVec;

class TransformTweenTest : public ::testing::Test {
 protected:
  // The quarter turn about y swaps x and z between world and local space but leaves y alone, so a
  // height reads the same in both.
  TransformTweenTest() {
    world_.Start();
    parent_ = &SceneObject::Create("Parent").GetTransform();
    parent_->SetPosition({10.0f, 0.0f, 0.0f});
    parent_->SetEulerAngles({0.0f, 90.0f, 0.0f});
    transform_ = &SceneObject::Create("Moved", parent_).GetTransform();
  }

  testing_support::TestWorld world_;
  Transform* parent_ = nullptr;
  Transform* transform_ = nullptr;
};

TEST_F(TransformTweenTest, MovesGoToWorldOrLocalPositionsOrAlongOneAxis) {
  Tweens::Move(*transform_, {20.0f, 1.0f, 0.0f}, 0.5f);
  world_.StepFrames(30);
  EXPECT_THAT(transform_->Position(), NearVec(Vec3(20.0f, 1.0f, 0.0f), 1e-3f));
  Tweens::LocalMove(*transform_, {1.0f, 2.0f, 3.0f}, 0.5f);
  world_.StepFrames(30);
  EXPECT_THAT(transform_->LocalPosition(), NearVec(Vec3(1.0f, 2.0f, 3.0f), 1e-3f));
  // These two run at once on one transform, so each may write just its own axis; writing back a
  // whole stored position would undo the other. The relative z ends at 3 + 2 = 5, and local x
  // keeps its 1.
  Tweens::MoveAxis(*transform_, Axis::Y, 7.0f, 0.5f);
  Tweens::LocalMoveAxis(*transform_, Axis::Z, 2.0f, 0.5f).SetRelative();
  world_.StepFrames(30);
  EXPECT_NEAR(transform_->Position().y, 7.0f, 1e-4f);
  EXPECT_NEAR(transform_->LocalPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(transform_->LocalPosition().z, 5.0f, 1e-4f);
  Tweens::Scale(*transform_, {2.0f, 2.0f, 2.0f}, 0.5f);
  world_.StepFrames(30);
  EXPECT_THAT(transform_->LocalScale(), NearVec(Vec3(2.0f), 1e-3f));
}

TEST_F(TransformTweenTest, RotationsToEulerAnglesTakeTheShortestWay) {
  transform_->SetEulerAngles({0.0f, 350.0f, 0.0f});
  Tweens::Rotate(*transform_, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  world_.StepFrames(30);
  EXPECT_LT(engine::AngleBetween(transform_->Rotation(), engine::kIdentityRotation), 0.05f)
      << "half way from 350 to 10 degrees is 0, not 180";
  world_.StepFrames(30);
  EXPECT_NEAR(transform_->EulerAngles().y, 10.0f, 1e-2f);
  // World y 10 under a parent at 90 is local -80; adding 30 gives -50, which reads back as 310.
  Tweens::LocalRotate(*transform_, {0.0f, 30.0f, 0.0f}, 1.0f).SetRelative();
  world_.StepFrames(60);
  EXPECT_NEAR(transform_->LocalEulerAngles().y, 40.0f - 90.0f + 360.0f, 1e-2f);
}

TEST_F(TransformTweenTest, AddingALocalRotationSpinsOnAndIncrementalLoopsAddUp) {
  // A full turn ends at the orientation it began with, so the tween has to carry the angle itself
  // and not just a target rotation. At 360 degrees a second, 15 frames give 90, and 150 frames
  // give 900, which reads as 180.
  const Tween spin = Tweens::AddLocalRotation(*transform_, {0.0f, 0.0f, 360.0f}, 1.0f)
                         .SetEase(Ease::Linear)
                         .SetLoops(Tween::kEndless, LoopType::Incremental);
  world_.StepFrames(15);
  EXPECT_NEAR(transform_->LocalEulerAngles().z, 90.0f, 1e-2f);
  world_.StepFrames(135);  // two and a half turns
  EXPECT_NEAR(transform_->LocalEulerAngles().z, 180.0f, 1e-2f);
  spin.Kill();
  transform_->SetLocalRotation(engine::kIdentityRotation);
  Tweens::AddLocalRotation(*transform_, {0.0f, 90.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  world_.StepFrames(180);
  EXPECT_NEAR(transform_->LocalEulerAngles().y, 270.0f, 1e-2f);
}

TEST_F(TransformTweenTest, LookAtTurnsToFaceAPoint) {
  transform_->SetPosition({10.0f, 0.0f, 0.0f});
  Tweens::LookAt(*transform_, {20.0f, 0.0f, 10.0f}, 0.5f);
  world_.StepFrames(30);
  EXPECT_THAT(transform_->Forward(), NearVec(glm::normalize(Vec3(1.0f, 0.0f, 1.0f)), 1e-3f));
}

TEST_F(TransformTweenTest, AJumpPeaksAtItsHeightHalfWayThroughEachArc) {
  transform_->SetPosition({0.0f, 0.0f, 0.0f});
  // The arc is a parabola: a quarter of the way along, its height is 4 × 2 × 0.25 × 0.75 = 1.5,
  // while x has moved evenly to 1.
  Tweens::Jump(*transform_, {4.0f, 0.0f, 0.0f}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
  world_.StepFrames(15);
  EXPECT_THAT(transform_->Position(), NearVec(Vec3(1.0f, 1.5f, 0.0f), 1e-3f));
  world_.StepFrames(15);
  EXPECT_THAT(transform_->Position(), NearVec(Vec3(2.0f, 2.0f, 0.0f), 1e-3f));
  world_.StepFrames(30);
  EXPECT_THAT(transform_->Position(), NearVec(Vec3(4.0f, 0.0f, 0.0f), 1e-3f));

  Tweens::LocalJump(*transform_, {0.0f, 0.0f, 1.0f}, 0.5f, 2, 1.0f).SetEase(Ease::Linear).SetRelative();
  const Vec3 start = transform_->LocalPosition();
  std::vector<float> heights;
  for (int frame = 0; frame < 60; ++frame) {
    world_.StepFrames(1);
    // Entry n holds the height after n + 1 frames, hence the indices 14, 29 and 44 for frames 15,
    // 30 and 45.
    heights.push_back(transform_->LocalPosition().y - start.y);
  }
  EXPECT_NEAR(heights[14], 0.5f, 1e-4f);  // 0.25 s: the first peak
  EXPECT_NEAR(heights[29], 0.0f, 1e-4f);  // 0.5 s: down between the arcs
  EXPECT_NEAR(heights[44], 0.5f, 1e-4f);
  EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), 0.5f, 1e-4f);
  EXPECT_THAT(transform_->LocalPosition(), NearVec(start + Vec3(0.0f, 0.0f, 1.0f), 1e-3f));
}

TEST_F(TransformTweenTest, PunchesSwingOutAndReturnToTheirStart) {
  transform_->SetLocalScale(Vec3(1.0f));
  Tweens::PunchScale(*transform_, Vec3(0.5f), 0.6f, 10, 1.0f);
  float largest = 0.0f;
  float smallest = 2.0f;
  for (int frame = 0; frame < 36; ++frame) {
    world_.StepFrames(1);
    largest = std::max(largest, transform_->LocalScale().x);
    smallest = std::min(smallest, transform_->LocalScale().x);
  }
  EXPECT_GT(largest, 1.3f);
  EXPECT_LT(smallest, 0.9f) << "an elastic punch swings past its start";
  EXPECT_THAT(transform_->LocalScale(), NearVec(Vec3(1.0f), 1e-3f));

  const Vec3 start = transform_->LocalPosition();
  Tweens::PunchPosition(*transform_, {0.0f, 1.0f, 0.0f}, 0.5f, 10, 0.0f);
  // Starting at 0 means that just a dip below the start can change it, so the slightest swing to
  // the other side fails the check.
  float lowest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    world_.StepFrames(1);
    lowest = std::min(lowest, transform_->LocalPosition().y - start.y);
  }
  EXPECT_GE(lowest, 0.0f) << "without elasticity it never swings past its start";
  EXPECT_THAT(transform_->LocalPosition(), NearVec(start, 1e-3f));
}

TEST_F(TransformTweenTest, AShakeStaysWithinItsStrengthAndEndsAtRest) {
  const Vec3 start = transform_->LocalPosition();
  // The strength is given per axis. Its z of 0 must leave z exactly where it was, whereas x and y
  // get a little slack for rounding.
  Tweens::ShakePosition(*transform_, 0.5f, Vec3(1.0f, 0.5f, 0.0f), 20);
  float farthest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    world_.StepFrames(1);
    const Vec3 offset = transform_->LocalPosition() - start;
    EXPECT_LE(std::abs(offset.x), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(offset.y), 0.5f + 1e-4f);
    EXPECT_EQ(offset.z, 0.0f);
    farthest = std::max(farthest, glm::length(offset));
  }
  EXPECT_GT(farthest, 0.1f);
  EXPECT_THAT(transform_->LocalPosition(), NearVec(start, 1e-3f));
}

TEST_F(TransformTweenTest, ATransformsTweensDieWithItsObject) {
  bool killed = false;
  Tweens::Move(*transform_, {0.0f, 5.0f, 0.0f}, 1.0f).OnKill([&] { killed = true; });
  world_.StepFrames(10);
  // The parent is destroyed, not the tweened object, and no SetLink was called: the tie comes from
  // making the tween on the transform, and it must notice its object going along with the parent.
  engine::Destroy(&parent_->Owner());
  world_.StepFrames(1);
  EXPECT_TRUE(killed);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  world_.StepFrames(5);
}

// Stands in for the physics layer's writers.
std::vector<Vec3> gBodyPositions;
// The writers below are lambdas without captures, so what they record has to live outside the
// test. Nothing clears it, and the exact counts rely on that one test being its sole user.
int gBodyRotations = 0;

TEST_F(TransformTweenTest, BodyMovesGoThroughTheInstalledBodyMover) {
  engine::BodyMover::Install(
      [](Transform& body, const Vec3& position) {
        gBodyPositions.push_back(position);
        body.SetPosition(position);
      },
      [](Transform& body, const Quat& rotation) {
        ++gBodyRotations;
        body.SetRotation(rotation);
      });
  Tweens::MoveBody(*transform_, {0.0f, 0.0f, 3.0f}, 0.5f).SetRelative();
  Tweens::RotateBody(*transform_, {0.0f, 45.0f, 0.0f}, 0.5f);
  const Vec3 start = transform_->Position();
  world_.StepFrames(30);
  // The defaults go back before the checks, which keeps the recording writers out of later tests
  // and out of the second move below.
  engine::BodyMover::InstallDefaults();
  // Half a second is 30 frames with one write each, and making a tween writes nothing.
  EXPECT_EQ(gBodyPositions.size(), 30u);
  EXPECT_EQ(gBodyRotations, 30);
  EXPECT_THAT(gBodyPositions.back(), NearVec(start + Vec3(0.0f, 0.0f, 3.0f), 1e-3f));
  EXPECT_NEAR(transform_->EulerAngles().y, 45.0f, 1e-2f);
  Tweens::MoveBody(*transform_, start, 0.5f);
  world_.StepFrames(30);
  EXPECT_EQ(gBodyPositions.size(), 30u) << "the defaults write the transform";
  EXPECT_THAT(transform_->Position(), NearVec(start, 1e-3f));
}

}  // namespace
