#pragma once

// The physics world's record of an enabled Rigidbody (engine-internal).

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RigidbodySimulation {
  Rigidbody* owner = nullptr;
  SceneObject* object = nullptr;
  // Holds the solid colliders' shapes, placed relative to the centre-of-mass frame. A body of one
  // collider whose centre of mass is automatic uses that collider's shape as it is instead.
  std::unique_ptr<btCompoundShape> compound;
  // Its user pointer is the Rigidbody; its world transform is the centre-of-mass frame.
  std::unique_ptr<btRigidBody> body;
  // Solid colliders in compound child order, and the trigger colliders riding along.
  std::vector<Collider*> solids;
  std::vector<Collider*> triggers;
  // Some solid collider sits on an object below the body's own (its transform is its own).
  bool solidsBelow = false;
  // The centre-of-mass frame in the frame of the body's object, and the principal moments of
  // inertia per unit of mass.
  btTransform principal = btTransform::getIdentity();
  btVector3 unitInertia{1.0f, 1.0f, 1.0f};
  // The velocity the body had when the current step began (contacts report it).
  Vec3 stepStartVelocity{0.0f};
  // The object pose MovePosition / MoveRotation asked for, applied in the next step.
  std::optional<btTransform> moveTarget;
  // A kinematic move happened in this step; the transform takes the new pose after it.
  bool moved = false;
  // The layer the world last filtered the body's pairs with.
  int filterLayer = 0;
  // Depth of the body's object in its hierarchy: parents are written back before children.
  int depth = 0;
  // Another body sits above it: writing that one back moves this one's transform.
  bool nested = false;
  // Rebuilt and waiting to enter Bullet's world at the next step or query.
  bool admissionPending = false;
};

// Gives the body its shape from its solid colliders (their shapes and local poses made), with
// the centre-of-mass frame and the inertia: the mass spreads over the colliders by volume.
void AssembleShape(const Rigidbody& body, RigidbodySimulation& simulation);
// The object pose of a simulated body (its centre-of-mass frame, taken back to the object).
btTransform ObjectPoseOf(const RigidbodySimulation& simulation);

}  // namespace engine
