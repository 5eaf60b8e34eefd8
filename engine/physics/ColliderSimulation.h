#pragma once

// The physics world's record of an enabled collider (engine-internal).

#include <cstddef>
#include <cstdint>
#include <memory>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct ColliderSimulation {
  // Built for the object's world scale at the time; its user pointer is the collider.
  std::unique_ptr<btCollisionShape> shape;
  Vec3 shapeScale{1.0f};
  // The body the collider belongs to, or nullptr for a static collider.
  Rigidbody* body = nullptr;
  // A solid collider of a body is a child of the body's compound shape (or, alone, its shape).
  int childIndex = -1;
  // Static colliders and the triggers of a body are collision objects of their own ("standalone");
  // its user pointer is the collider.
  std::unique_ptr<btCollisionObject> object;
  std::size_t standaloneSlot = 0;
  // The shape's pose relative to the body's object, for members of a body.
  btTransform localPose = btTransform::getIdentity();
  // The callbacks the components of its side listen with, found while the scene runtime's
  // lifecycle revision was `listenersRevision`.
  bool listenersKnown = false;
  std::uint64_t listenersRevision = 0;
  std::uint32_t listeners = 0;
};

// The world pose of a transform, without its scale.
btTransform PoseOf(const Transform& transform);
// The pose of the collider's shape from its transform: its centre, turned with the object.
btTransform ShapePoseFromTransform(const Collider& collider);
// The pose of the collider's shape as the physics world holds it (its transform's when the
// collider is not simulated).
btTransform ShapePoseInWorld(const Collider& collider);
// The shape pose relative to the pose of `body`'s object.
btTransform PoseRelativeTo(const Rigidbody& body, const Collider& collider);
// The collider's scale in the world, as its shape grows with it (signs dropped).
Vec3 ShapeScaleOf(const Collider& collider);
// (Re)builds the collider's shape for its current settings and scale.
void BuildShape(const Collider& collider, ColliderSimulation& simulation);

}  // namespace engine
