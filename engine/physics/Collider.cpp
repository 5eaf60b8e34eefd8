/*
 * Holds the settings common to colliders and passes changes on to the current physics world, if
 * there is one. Enabling adds the collider to that world and disabling removes it; the simulation
 * record tells whether there is a shape to refresh in between. Changes of shape go through
 * RefreshCollider, those of friction and bounciness through RefreshMaterial.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderSimulation.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

IRONCOURSE_TYPE(Collider, Component);

Collider::Collider() = default;

// Defined here because deleting simulation_ needs the complete ColliderSimulation type, which the
// header only declares.
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->RefreshMaterial(*this);
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->RefreshMaterial(*this);
}

void Collider::ShapeChanged() {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  // Without a record the setting is just stored, and CreateShape reads it when a shape is next
  // built.
  if (simulation_ && world != nullptr) world->RefreshCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return simulation_ ? simulation_->body : nullptr; }

Vec3 Collider::ClosestPoint(const Vec3& position) const {
  const btTransform pose = ShapePoseInWorld(*this);
  const Vec3 local = FromBullet(pose.invXform(ToBullet(position)));
  // The recorded scale is the one the current shape was built with, so the answer fits that shape
  // even if the object's scale has changed since.
  const Vec3 scale = simulation_ ? simulation_->shapeScale : ShapeScaleOf(*this);
  return FromBullet(pose * ToBullet(ClosestPointOnShape(local, scale)));
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->AddCollider(*this);
}

void Collider::OnDisable() {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  if (simulation_ && world != nullptr) world->RemoveCollider(*this);
}

void Collider::Describe(TypeBuilder<Collider>& type) {
  type.Field("isTrigger", &Collider::isTrigger_)
      .Field("center", &Collider::center_)
      .Field("friction", &Collider::friction_)
      .Field("bounciness", &Collider::bounciness_)
      .Method("SetIsTrigger", &Collider::SetIsTrigger);
}

}  // namespace engine
