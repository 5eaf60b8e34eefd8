/*
 * Builds a Bullet hinge about a chosen axis, with optional limits. Setters store the value and
 * then call SettingsChanged. Limits and angles are in degrees here and in radians in Bullet, so
 * they are converted at that border.
 */
#include "engine/physics/HingeJoint.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointFrame.h"
#include "engine/physics/JointSimulation.h"

namespace engine {

IRONCOURSE_TYPE(HingeJoint, Joint);

void HingeJoint::SetAxis(const Vec3& axis) {
  axis_ = axis;
  SettingsChanged();
}

void HingeJoint::SetUseLimits(bool useLimits) {
  useLimits_ = useLimits;
  SettingsChanged();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
  limits_ = limits;
  SettingsChanged();
}

float HingeJoint::Angle() const {
  const JointSimulation* simulation = Simulation();
  if (simulation == nullptr || !simulation->constraint) return 0.0f;
  // Bullet measures the first body (this one) against the second, as AngleAxis does.
  return static_cast<btHingeConstraint&>(*simulation->constraint).getHingeAngle() * kRadToDeg;
}

// Bullet hinges turn about the frame's Z axis.
Quat HingeJoint::FrameRotation() const {
  // With axis X and across Y, the second frame axis is X × Y = Z, and the third, Y × Z, is X
  // again: the hinge axis lands on the frame's Z.
  const Vec3 across = AnyPerpendicular(axis_);
  return FrameFromAxes(across, glm::cross(axis_, across));
}

std::unique_ptr<btTypedConstraint> HingeJoint::CreateConstraint(btRigidBody& own, btRigidBody& connected,
                                                                const btTransform& inOwn,
                                                                const btTransform& inConnected) const {
  auto hinge = std::make_unique<btHingeConstraint>(own, connected, inOwn, inConnected, false);
  // Limits of -45 and 90 degrees become about -0.785 and 1.571 radians.
  if (useLimits_) hinge->setLimit(limits_.min * kDegToRad, limits_.max * kDegToRad);
  return hinge;
}

void HingeJoint::Describe(TypeBuilder<HingeJoint>& type) {
  type.Field("axis", &HingeJoint::axis_).Field("useLimits", &HingeJoint::useLimits_).Field("limits", &HingeJoint::limits_);
}

}  // namespace engine
