/*
 * Builds the Bullet shape of a body and the frame its motion is computed in. A lone solid collider
 * with an automatic centre of mass lends its own shape; other bodies get a compound whose children
 * are shifted so that the centre of mass lies at the origin, as Bullet requires. ObjectPoseOf
 * takes that shift back out.
 */
#include "engine/physics/RigidbodySimulation.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderSimulation.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The inertia of a body without solid colliders, per unit of mass: a solid ball of radius 1.
constexpr float kShapelessInertia = 0.4f;

void UseColliderShape(RigidbodySimulation& simulation, float mass) {
  ColliderSimulation& shape = *simulation.solids.front()->Simulation();
  shape.childIndex = -1;
  simulation.principal = shape.localPose;
  btVector3 inertia;
  shape.shape->calculateLocalInertia(mass, inertia);
  // Inertia is proportional to mass, so the value per unit of mass holds for other masses too.
  simulation.unitInertia = inertia / mass;
  simulation.compound.reset();
  simulation.body->setCollisionShape(shape.shape.get());
}

void UseCompound(const Rigidbody& body, RigidbodySimulation& simulation, float mass) {
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(simulation.solids.size()));
  std::vector<btScalar> masses;
  float totalVolume = 0.0f;
  for (Collider* solid : simulation.solids) {
    ColliderSimulation& shape = *solid->Simulation();
    shape.childIndex = compound->getNumChildShapes();
    compound->addChildShape(shape.localPose, shape.shape.get());
    masses.push_back(solid->Volume(shape.shapeScale));
    totalVolume += masses.back();
  }
  for (btScalar& share : masses) {
    // A mass of 6 over volumes 1 and 2 is shared as 2 and 4. If the volumes sum to zero, the
    // shares are equal.
    share = totalVolume > 0.0f ? mass * share / totalVolume : mass / static_cast<float>(masses.size());
  }
  btTransform principal = btTransform::getIdentity();
  btVector3 inertia = btVector3(1, 1, 1) * (kShapelessInertia * mass);
  if (!masses.empty()) compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
  if (!body.AutomaticCenterOfMass()) principal.setOrigin(ToBullet(body.CenterOfMass()));
  const btTransform toPrincipal = principal.inverse();
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    // The false puts off the bounds update, which is done once after the loop.
    compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
  }
  compound->recalculateLocalAabb();
  simulation.principal = principal;
  simulation.unitInertia = inertia / mass;
  // The body gets the new shape before the assignment below destroys the old compound.
  simulation.body->setCollisionShape(compound.get());
  simulation.compound = std::move(compound);
}

}  // namespace

void AssembleShape(const Rigidbody& body, RigidbodySimulation& simulation) {
  const float mass = std::max(body.Mass(), Rigidbody::kSmallestMass);
  if (simulation.solids.size() == 1 && body.AutomaticCenterOfMass()) {
    UseColliderShape(simulation, mass);
  } else {
    UseCompound(body, simulation, mass);
  }
}

btTransform ObjectPoseOf(const RigidbodySimulation& simulation) {
  // The body's frame is object pose × principal. Without rotation, a principal origin of (0, 1, 0)
  // and a body at (5, 3, 0) put the object at (5, 2, 0).
  return simulation.body->getWorldTransform() * simulation.principal.inverse();
}

}  // namespace engine
