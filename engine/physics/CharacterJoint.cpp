#include "engine/physics/CharacterJoint.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointFrame.h"

namespace engine {

IRONCOURSE_TYPE(CharacterJoint, Joint);

void CharacterJoint::SetAxis(const Vec3& axis) {
  axis_ = axis;
  SettingsChanged();
}

void CharacterJoint::SetSwingAxis(const Vec3& axis) {
  swingAxis_ = axis;
  SettingsChanged();
}

void CharacterJoint::SetLowTwistLimit(const SoftJointLimit& limit) {
  lowTwistLimit_ = limit;
  SettingsChanged();
}

void CharacterJoint::SetHighTwistLimit(const SoftJointLimit& limit) {
  highTwistLimit_ = limit;
  SettingsChanged();
}

void CharacterJoint::SetSwing1Limit(const SoftJointLimit& limit) {
  swing1Limit_ = limit;
  SettingsChanged();
}

void CharacterJoint::SetSwing2Limit(const SoftJointLimit& limit) {
  swing2Limit_ = limit;
  SettingsChanged();
}

// Bullet's cone-twist joint twists about the frame's X axis and swings by its first span about
// Z, by its second about Y.
Quat CharacterJoint::FrameRotation() const { return FrameFromAxes(axis_, glm::cross(swingAxis_, axis_)); }

std::unique_ptr<btTypedConstraint> CharacterJoint::CreateConstraint(btRigidBody& own, btRigidBody& connected,
                                                                    const btTransform& inOwn,
                                                                    const btTransform& inConnected) const {
  // Bullet's twist range is symmetric: turning this body's frame by minus the middle of the range
  // shifts [low, high] onto [-span, span].
  const float middle = 0.5f * (lowTwistLimit_.limit + highTwistLimit_.limit) * kDegToRad;
  const float span = 0.5f * (highTwistLimit_.limit - lowTwistLimit_.limit) * kDegToRad;
  const btTransform shifted = inOwn * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));
  auto joint = std::make_unique<btConeTwistConstraint>(own, connected, shifted, inConnected);
  joint->setLimit(swing1Limit_.limit * kDegToRad, swing2Limit_.limit * kDegToRad, span);
  return joint;
}

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& type) {
  type.Field("axis", &CharacterJoint::axis_)
      .Field("swingAxis", &CharacterJoint::swingAxis_)
      .Field("lowTwistLimit", &CharacterJoint::lowTwistLimit_)
      .Field("highTwistLimit", &CharacterJoint::highTwistLimit_)
      .Field("swing1Limit", &CharacterJoint::swing1Limit_)
      .Field("swing2Limit", &CharacterJoint::swing2Limit_);
}

}  // namespace engine
