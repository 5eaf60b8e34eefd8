#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

// Decides which pairs of collision objects the world looks at (engine-internal):
//   - never two parts of the same body, never two static colliders;
//   - never two layers the collision matrix keeps apart;
//   - a trigger pairs with anything (one side has a body, of any kind);
//   - two solid colliders pair only when one belongs to a dynamic (non-kinematic) body.
class CollisionFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
};

}  // namespace engine
