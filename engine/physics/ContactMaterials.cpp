/*
 * Replaces Bullet's global combine callbacks with averages and restores the earlier ones on
 * destruction. The object-level averages give each contact its first values; for flagged objects
 * the point callback then overwrites them from the colliders of the touching shapes.
 */
#include "engine/physics/ContactMaterials.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include "engine/physics/Collider.h"

namespace engine {
namespace {

// Frictions of 0.2 and 0.6 give 0.4, where a product would give 0.12.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getFriction() + b->getFriction());
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return 0.5f * (a->getRestitution() + b->getRestitution());
}

// Called for new points of objects flagged CF_CUSTOM_MATERIAL_CALLBACK (compound bodies): the
// wrappers carry the two shapes that touch, whose user pointers are their colliders.
bool CombineColliderMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                              const btCollisionObjectWrapper* second, int, int) {
  const auto* a = static_cast<const Collider*>(first->getCollisionShape()->getUserPointer());
  const auto* b = static_cast<const Collider*>(second->getCollisionShape()->getUserPointer());
  // If either shape has no collider behind it, the point keeps the values already combined from
  // the two objects.
  if (a != nullptr && b != nullptr) {
    point.m_combinedFriction = 0.5f * (a->Friction() + b->Friction());
    point.m_combinedRestitution = 0.5f * (a->Bounciness() + b->Bounciness());
  }
  return true;
}

}  // namespace

// The initialisers save the current callbacks before the body overwrites them.
ContactMaterials::ContactMaterials()
    : previousAdded_(gContactAddedCallback),
      previousFriction_(gCalculateCombinedFrictionCallback),
      previousRestitution_(gCalculateCombinedRestitutionCallback) {
  gContactAddedCallback = CombineColliderMaterials;
  gCalculateCombinedFrictionCallback = AverageFriction;
  gCalculateCombinedRestitutionCallback = AverageRestitution;
}

// Instances whose lifetimes overlap must end in reverse order of creation, or one puts back
// callbacks that another had installed.
ContactMaterials::~ContactMaterials() {
  gContactAddedCallback = previousAdded_;
  gCalculateCombinedFrictionCallback = previousFriction_;
  gCalculateCombinedRestitutionCallback = previousRestitution_;
}

void ApplyMaterial(btCollisionObject& object, const Collider& collider) {
  object.setFriction(collider.Friction());
  object.setRestitution(collider.Bounciness());
}

}  // namespace engine
