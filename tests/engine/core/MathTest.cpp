/*
 * Pins down the conventions of the engine's rotation and scalar helpers. Rotations are judged by
 * where they send a direction or by the angle between two of them, because different Euler triples
 * or quaternion signs can describe the same turn. Degenerate input such as zero or opposite
 * vectors is covered beside the ordinary cases.
 */
#include <gtest/gtest.h>


#include "engine/core/Math.h"
#include "support/MathExpect.h"

namespace {

using namespace engine;
using testing_support::VecNear;


TEST(Math, EulerAnglesFollowTheWorldConventions) {
  // +Y turns forward towards +X (right), +X pitches forward down, +Z rolls up towards -X.
  EXPECT_TRUE(VecNear(EulerRotation({0, 90, 0}) * Directions::Forward, Directions::Right));
  EXPECT_TRUE(VecNear(EulerRotation({90, 0, 0}) * Directions::Forward, Directions::Down));
  EXPECT_TRUE(VecNear(EulerRotation({0, 0, 90}) * Directions::Up, Directions::Left));
  // Z first, then X, then Y.
  const Quat composed = AngleAxis(30, Directions::Up) * AngleAxis(20, Directions::Right) * AngleAxis(10, Directions::Forward);
  // Quaternion products act from right to left, so the 10 degrees about Z apply first. The Euler
  // vector lists the same angles as x, y, z: 20, 30, 10.
  EXPECT_LT(AngleBetween(EulerRotation({20, 30, 10}), composed), 1e-3f);
}

TEST(Math, EulerAnglesRoundTripInto0To360) {
  // Includes negative angles, which must come back wrapped, and pitches of 89 and 271, one degree
  // short of straight down and up, where yaw and roll begin to merge.
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 180, 5}, {-45, -90, 270}, {89, 45, 0}, {271, 10, 20}};
  for (const Vec3& euler : cases) {
    const Vec3 back = EulerAngles(EulerRotation(euler));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(back[axis], 0.0f);
      EXPECT_LT(back[axis], 360.0f);
    }
    EXPECT_LT(AngleBetween(EulerRotation(back), EulerRotation(euler)), 1e-2f) << euler.x << " " << euler.y << " " << euler.z;
  }
}

TEST(Math, LookRotationPointsForwardWithUpKept) {
  const Quat look = LookRotation({1, 0, 1});
  EXPECT_TRUE(VecNear(look * Directions::Forward, glm::normalize(Vec3{1, 0, 1})));
  EXPECT_TRUE(VecNear(look * Directions::Up, Directions::Up));
  // With forward along up there is no unique sideways axis, so just the forward direction is
  // checked.
  EXPECT_TRUE(VecNear(LookRotation(Directions::Up) * Directions::Forward, Directions::Up)) << "forward parallel to up";
  // A zero direction yields the identity.
  EXPECT_LT(AngleBetween(LookRotation(Vec3{0.0f}), kIdentityRotation), 1e-4f);
}

TEST(Math, FromToRotationTurnsOneDirectionOntoAnother) {
  EXPECT_TRUE(VecNear(FromToRotation(Directions::Forward, Directions::Right) * Directions::Forward, Directions::Right));
  // Opposite directions have a zero cross product and many possible half-turn axes; whichever is
  // chosen, the direction must arrive.
  EXPECT_TRUE(VecNear(FromToRotation(Directions::Forward, Directions::Back) * Directions::Forward, Directions::Back));
}

TEST(Math, ScalarHelpers) {
  // The short way round: 10 - 350 = -340, plus 360 gives 20.
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Repeat(370, 360), 10);
  EXPECT_FLOAT_EQ(Repeat(-10, 360), 350);
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
  // Equal ends would divide by zero; the result is 0 instead.
  EXPECT_FLOAT_EQ(InverseLerp(2, 2, 3), 0.0f);
  // The factor 2 is clamped to 1, so the result stops at the end value.
  EXPECT_FLOAT_EQ(Lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3);
  // A step of 3 from 9 would overshoot and is cut at 10.
  EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10);
  EXPECT_TRUE(VecNear(MoveTowards(Vec3{0}, Vec3{10, 0, 0}, 4), {4, 0, 0}));
}

}  // namespace
