#pragma once

// Which engine object a Bullet collision object stands for (engine-internal). A body's compound
// object links to its Rigidbody; a standalone object (a static collider, or a trigger riding on
// a body) links to its Collider.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

class Collider;
class Rigidbody;

void LinkToBody(btCollisionObject& object, Rigidbody& body);
void LinkToCollider(btCollisionObject& object, Collider& collider);

// The body the object moves with, or nullptr for a static collider.
Rigidbody* LinkedBody(const btCollisionObject& object);
// The collider behind a contact or hit: the standalone object's collider, the child `childIndex`
// of a body's compound (nullptr when there is no such child), or a body's only collider.
Collider* LinkedCollider(const btCollisionObject& object, int childIndex);
// The standalone object's collider, or nullptr for a body's compound.
Collider* StandaloneCollider(const btCollisionObject& object);
// The layer the collision matrix applies to: the collider's object's, or for a body's compound
// the body's object's.
int FilterLayerOf(const btCollisionObject& object);
bool IsTriggerObject(const btCollisionObject& object);

}  // namespace engine
