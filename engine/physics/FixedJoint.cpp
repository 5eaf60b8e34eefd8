/*
 * Builds Bullet's fixed constraint from one joint frame per body, each passed in by the caller;
 * the class adds no settings, so those frames alone decide the held pose.
 */
#include "engine/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

#include "engine/core/TypeRegistry.h"

namespace engine {

IRONCOURSE_TYPE(FixedJoint, Joint);

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& own, btRigidBody& connected,
                                                                const btTransform& inOwn,
                                                                const btTransform& inConnected) const {
  return std::make_unique<btFixedConstraint>(own, connected, inOwn, inConnected);
}

}  // namespace engine
