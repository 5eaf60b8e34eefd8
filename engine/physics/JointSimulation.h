#pragma once

// The physics world's record of an enabled joint (engine-internal).

#include <memory>

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btTransform.h>

namespace engine {

struct JointSimulation {
  std::unique_ptr<btTypedConstraint> constraint;
  // The constraint must be (re)built before the next step: a body came, went or changed shape.
  bool outdated = true;
  // The joint frame in the frame of each body's object (the world's, without a connected body),
  // taken when the joint came alive.
  bool framesTaken = false;
  btTransform inOwnObject = btTransform::getIdentity();
  btTransform inConnectedObject = btTransform::getIdentity();
  // A joint without a Rigidbody on its object says so once.
  bool missingBodyReported = false;
};

}  // namespace engine
