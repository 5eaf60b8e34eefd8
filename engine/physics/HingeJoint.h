#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"

namespace engine {

// Lets the body turn about "axis" (local to its object) through the anchor, relative to the
// connected body; with "useLimits" only between "limits".min and .max degrees from the rest pose,
// the angle counted as AngleAxis counts it.
class HingeJoint final : public Joint {
 public:
  const Vec3& Axis() const { return axis_; }
  void SetAxis(const Vec3& axis);
  bool UseLimits() const { return useLimits_; }
  void SetUseLimits(bool useLimits);
  const JointLimits& Limits() const { return limits_; }
  void SetLimits(const JointLimits& limits);
  // Degrees turned from the rest pose (0 while the joint is not alive).
  float Angle() const;

  Quat FrameRotation() const override;
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& connected, const btTransform& inOwn,
                                                       const btTransform& inConnected) const override;

  static void Describe(TypeBuilder<HingeJoint>& type);

 private:
  Vec3 axis_{1.0f, 0.0f, 0.0f};
  bool useLimits_ = false;
  JointLimits limits_;
};

}  // namespace engine
