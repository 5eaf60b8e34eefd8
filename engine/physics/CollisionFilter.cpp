/*
 * Answers for two broadphase proxies whether their objects may pair, using the body, layer and
 * trigger state read through the object links. The first test that applies decides, so their order
 * matters.
 */
#include "engine/physics/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/CollisionObjectLinks.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool IsDynamic(const Rigidbody* body) { return body != nullptr && !body->IsKinematic(); }

}  // namespace

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const {
  const auto& a = *static_cast<const btCollisionObject*>(first->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(second->m_clientObject);
  const Rigidbody* bodyA = LinkedBody(a);
  const Rigidbody* bodyB = LinkedBody(b);
  // Two static objects both yield nullptr here, so this test drops them too.
  if (bodyA == bodyB) return false;
  if (!PhysicsSettings::Instance().LayersCollide(FilterLayerOf(a), FilterLayerOf(b))) return false;
  // Precedes the dynamic test so that a kinematic body's trigger still pairs with static
  // colliders.
  if (IsTriggerObject(a) || IsTriggerObject(b)) return true;
  return IsDynamic(bodyA) || IsDynamic(bodyB);
}

}  // namespace engine
