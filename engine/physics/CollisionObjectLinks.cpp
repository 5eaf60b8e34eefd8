/*
 * Stores an engine pointer and a role number on each Bullet object, and reads them back to find
 * the body, collider or layer behind it. The role says which type the untyped user pointer has, so
 * both must be set together.
 */
#include "engine/physics/CollisionObjectLinks.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Bullet starts the user index at -1, so an object that was never linked matches neither role.
enum Role : int { kBodyRole = 1, kColliderRole = 2 };

}  // namespace

void LinkToBody(btCollisionObject& object, Rigidbody& body) {
  object.setUserPointer(&body);
  object.setUserIndex(kBodyRole);
}

void LinkToCollider(btCollisionObject& object, Collider& collider) {
  object.setUserPointer(&collider);
  object.setUserIndex(kColliderRole);
}

Rigidbody* LinkedBody(const btCollisionObject& object) {
  if (object.getUserIndex() == kBodyRole) return static_cast<Rigidbody*>(object.getUserPointer());
  const Collider* collider = StandaloneCollider(object);
  return collider != nullptr ? collider->AttachedRigidbody() : nullptr;
}

Collider* StandaloneCollider(const btCollisionObject& object) {
  return object.getUserIndex() == kColliderRole ? static_cast<Collider*>(object.getUserPointer()) : nullptr;
}

Collider* LinkedCollider(const btCollisionObject& object, int childIndex) {
  if (Collider* standalone = StandaloneCollider(object)) return standalone;
  if (object.getUserIndex() != kBodyRole) return nullptr;
  const btCollisionShape* shape = object.getCollisionShape();
  // A body with a single collider may carry that shape directly, in which case childIndex plays no
  // part.
  if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

int FilterLayerOf(const btCollisionObject& object) {
  // Asked first so that a trigger riding on a body uses its own object's layer, not the body's.
  if (const Collider* collider = StandaloneCollider(object)) return collider->Owner().Layer();
  const Rigidbody* body = LinkedBody(object);
  return body != nullptr ? body->Owner().Layer() : 0;
}

bool IsTriggerObject(const btCollisionObject& object) { return !object.hasContactResponse(); }

}  // namespace engine
