/*
 * Works out where a collider's shape sits and builds that shape. Poses hold position and rotation
 * only; scale goes into the shape itself. ShapePoseInWorld prefers what the simulation holds and
 * falls back on the transform, so the two sources can differ until one is brought in line with the
 * other.
 */
#include "engine/physics/ColliderSimulation.h"

#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodySimulation.h"

namespace engine {

btTransform PoseOf(const Transform& transform) { return ToBullet(Pose{transform.Position(), transform.Rotation()}); }

btTransform ShapePoseFromTransform(const Collider& collider) {
  const Transform& transform = collider.GetTransform();
  return ToBullet(Pose{transform.TransformPoint(collider.Center()), transform.Rotation()});
}

btTransform ShapePoseInWorld(const Collider& collider) {
  const ColliderSimulation* simulation = collider.Simulation();
  if (simulation == nullptr) return ShapePoseFromTransform(collider);
  if (simulation->object) return simulation->object->getWorldTransform();
  const RigidbodySimulation* body = simulation->body != nullptr ? simulation->body->Simulation() : nullptr;
  if (body == nullptr) return ShapePoseFromTransform(collider);
  const btTransform& bodyPose = body->body->getWorldTransform();
  // A compound child's pose is relative to the body, so the body's pose multiplies from the left.
  return body->compound ? bodyPose * body->compound->getChildTransform(simulation->childIndex) : bodyPose;
}

btTransform PoseRelativeTo(const Rigidbody& body, const Collider& collider) {
  // Without rotation, a body at x = 5 and a shape at x = 7 give a relative x of 2.
  return PoseOf(body.GetTransform()).inverse() * ShapePoseFromTransform(collider);
}

Vec3 ShapeScaleOf(const Collider& collider) {
  const Vec3 scale = collider.GetTransform().LossyScale();
  // Magnitudes keep mirrored objects solid: a scale of -2 would otherwise make a box's half extent
  // negative, and the minimum would flatten it to 0.001.
  return {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
}

void BuildShape(const Collider& collider, ColliderSimulation& simulation) {
  simulation.shapeScale = ShapeScaleOf(collider);
  simulation.shape = collider.CreateShape(simulation.shapeScale);
  // Leads from the Bullet shape back to its collider without owning it; the cast is needed because
  // Bullet takes a plain void pointer.
  simulation.shape->setUserPointer(const_cast<Collider*>(&collider));
}

}  // namespace engine
