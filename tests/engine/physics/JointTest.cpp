#include <algorithm>
#include <cmath>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/ObjectLifetime.h"

namespace physics_test {
namespace {

using namespace engine;

// Where the joint sits on its own body and on the connected one.
float AnchorGap(const Joint& joint) {
  const Vec3 own = joint.GetTransform().TransformPoint(joint.Anchor());
  const Vec3 connected = joint.ConnectedBody()->GetTransform().TransformPoint(joint.ConnectedAnchor());
  return glm::distance(own, connected);
}

// The body's turn about X from where it started, in degrees (it only twists).
float TwistAboutX(const Transform& transform) {
  const Quat q = transform.Rotation();
  return 2.0f * std::atan2(q.x, q.w) * kRadToDeg;
}

// Over a second of frames, the value of `measure` that strays furthest from zero.
template <class Measure>
float FurthestOverASecond(PhysicsTest& test, Measure measure) {
  float furthest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    test.StepSeconds(1.0 / 60.0);
    const float value = measure();
    if (std::abs(value) > std::abs(furthest)) furthest = value;
  }
  return furthest;
}

TEST_F(PhysicsTest, TenBodyRagdollChainStaysConnectedWhenThrown) {
  Ground(50.0f);
  std::vector<SceneObject*> links;
  std::vector<CharacterJoint*> joints;
  for (int i = 0; i < 10; ++i) {
    SceneObject& link = Object("Link" + std::to_string(i), {0.5f + i, 2, 0});
    auto& capsule = link.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleDirection::X);
    capsule.SetHeight(1.0f);
    capsule.SetRadius(0.15f);
    Body(link);
    if (!links.empty()) {
      auto& joint = link.AddComponent<CharacterJoint>();
      joint.SetAnchor({-0.5f, 0, 0});
      joint.SetConnectedBody(links.back()->GetComponent<Rigidbody>());
      joints.push_back(&joint);
    }
    links.push_back(&link);
  }
  StepPhysics(1);
  links[5]->GetComponent<Rigidbody>()->AddExplosionForce(15.0f, {5, 1, 1}, 0.0f, 1.0f, ForceMode::Impulse);

  float widestGap = 0.0f;
  for (int frame = 0; frame < 180; ++frame) {
    StepSeconds(1.0 / 60.0);
    for (const CharacterJoint* joint : joints) widestGap = std::max(widestGap, AnchorGap(*joint));
  }
  EXPECT_LT(widestGap, 0.05f);
  EXPECT_GT(glm::distance(links[5]->GetTransform().Position(), Vec3(5.5f, 2, 0)), 1.0f);
  for (const SceneObject* link : links) EXPECT_GT(link->GetTransform().Position().y, 0.0f);
}

// A door hinged to the world about the vertical axis at its left edge, spun both ways.
TEST_F(PhysicsTest, HingeTurnsAboutItsAxisWithinItsLimits) {
  struct Case {
    float spin;
    float limit;
  };
  for (const Case& c : {Case{3.0f, 45.0f}, Case{-3.0f, -10.0f}}) {
    SCOPED_TRACE(c.spin);
    SceneObject& door = Object("Door", {1, 1, 0});
    Box(door, {2, 2, 0.1f});
    Rigidbody& body = Body(door, false, false);
    auto& hinge = door.AddComponent<HingeJoint>();
    hinge.SetAnchor({-1, 0, 0});
    hinge.SetAxis({0, 1, 0});
    hinge.SetUseLimits(true);
    hinge.SetLimits({-10.0f, 45.0f});
    StepPhysics(1);
    body.SetAngularVelocity({0, c.spin, 0});
    EXPECT_NEAR(FurthestOverASecond(*this, [&] { return hinge.Angle(); }), c.limit, 3.0f);
    // The angle is the door's own turn about the axis, and the hinge stays put.
    EXPECT_NEAR(AngleBetween(door.GetTransform().Rotation(), AngleAxis(hinge.Angle(), Directions::Up)), 0.0f, 1.0f);
    EXPECT_TRUE(Near(door.GetTransform().TransformPoint({-1, 0, 0}), {0, 1, 0}, 0.02f));
    Destroy(&door);
    StepPhysics(1);
  }
}

// A limb joined to the world, twisted both ways about its axis: the twist stops at the limits.
TEST_F(PhysicsTest, CharacterJointKeepsTheTwistBetweenItsLimits) {
  struct Case {
    float spin;
    float limit;
  };
  for (const Case& c : {Case{3.0f, 70.0f}, Case{-3.0f, -20.0f}}) {
    SCOPED_TRACE(c.spin);
    SceneObject& limb = Object("Limb", {0, 5, 0});
    auto& capsule = limb.AddComponent<CapsuleCollider>();
    capsule.SetDirection(CapsuleDirection::X);
    Rigidbody& body = Body(limb, false, false);
    body.SetAngularDrag(0.0f);
    auto& joint = limb.AddComponent<CharacterJoint>();
    joint.SetLowTwistLimit({-20.0f});
    joint.SetHighTwistLimit({70.0f});
    StepPhysics(1);
    body.SetAngularVelocity({c.spin, 0, 0});
    EXPECT_NEAR(FurthestOverASecond(*this, [&] { return TwistAboutX(limb.GetTransform()); }), c.limit, 3.0f);
    Destroy(&limb);
    StepPhysics(1);
  }
}

TEST_F(PhysicsTest, FixedJointCarriesTheConnectedPoseAlongUntilTheOtherBodyGoes) {
  SceneObject& base = Object("Base", {0, 2, 0});
  Box(base);
  Body(base, true);
  base.AddComponent<Mover>().velocity = {1, 0, 0};
  SceneObject& arm = Object("Arm", {1.5f, 2, 0});
  Box(arm);
  Body(arm);
  arm.AddComponent<FixedJoint>().SetConnectedBody(base.GetComponent<Rigidbody>());

  StepSeconds(1.0);
  const Vec3 offset = arm.GetTransform().Position() - base.GetTransform().Position();
  EXPECT_TRUE(Near(offset, {1.5f, 0, 0}, 0.05f));
  EXPECT_NEAR(AngleBetween(arm.GetTransform().Rotation(), kIdentityRotation), 0.0f, 2.0f);

  // A connected body that is gone leaves the joint off: the arm falls.
  const float height = arm.GetTransform().Position().y;
  Destroy(&base);
  StepSeconds(1.0);
  EXPECT_LT(arm.GetTransform().Position().y, height - 2.0f);
}

TEST_F(PhysicsTest, JointWithoutABodyOnItsObjectSaysSoOnce) {
  SceneObject& loose = Object("Loose", {0, 0, 0});
  loose.AddComponent<HingeJoint>();
  StepPhysics(3);
  int warnings = 0;
  for (const std::string& line : world_.Log().Texts()) warnings += line.find("\"Loose\" has no enabled Rigidbody") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace physics_test
