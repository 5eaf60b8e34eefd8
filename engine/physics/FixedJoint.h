#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Holds the two bodies in the pose they had when the joint came alive.
class FixedJoint final : public Joint {
 public:
  Quat FrameRotation() const override { return kIdentityRotation; }
  std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& connected, const btTransform& inOwn,
                                                       const btTransform& inConnected) const override;
};

}  // namespace engine
