#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"

namespace engine {

// A ball joint for ragdoll limbs: the body twists about "axis" between "lowTwistLimit" and
// "highTwistLimit", and swings away from it within a cone of "swing1Limit" degrees about
// "swingAxis" and "swing2Limit" degrees about the axis across both (all local to the object,
// angles from the rest pose, counted as AngleAxis counts them).
class CharacterJoint final : public Joint {
 public:
  const Vec3& Axis() const { return axis_; }
  void SetAxis(const Vec3& axis);
  const Vec3& SwingAxis() const { return swingAxis_; }
  void SetSwingAxis(const Vec3& axis);
  const SoftJointLimit& LowTwistLimit() const { return lowTwistLimit_; }
  void SetLowTwistLimit(const SoftJointLimit& limit);
  const SoftJointLimit& HighTwistLimit() const { return highTwistLimit_; }
  void SetHighTwistLimit(const SoftJointLimit& limit);
  const SoftJointLimit& Swing1Limit() const { return swing1Limit_; }
  void SetSwing1Limit(const SoftJointLimit& limit);
  const SoftJointLimit& Swing2Limit() const { return swing2Limit_; }
  void SetSwing2Limit(const SoftJointLimit& limit);

  Quat FrameRotation() const override;
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& connected, const btTransform& inOwn,
                                                       const btTransform& inConnected) const override;

  static void Describe(TypeBuilder<CharacterJoint>& type);

 private:
  Vec3 axis_{1.0f, 0.0f, 0.0f};
  Vec3 swingAxis_{0.0f, 1.0f, 0.0f};
  SoftJointLimit lowTwistLimit_{-20.0f};
  SoftJointLimit highTwistLimit_{70.0f};
  SoftJointLimit swing1Limit_{40.0f};
  SoftJointLimit swing2Limit_{40.0f};
};

}  // namespace engine
