/*
 * Keeps a body's settings in plain fields and hands its motion to the Bullet body held in
 * simulation_. Setters store the value first and then ask the physics world to refresh or reshape
 * the simulated body, so a setting made without a simulation is simply kept in its field.
 * Velocities, forces and move targets have no such field: without simulation_ they are dropped.
 * Pose and centre-of-mass reads fall back to the transform or the stored fields. Bullet's body
 * frame sits at the centre of mass, not at the object's origin, which is why object poses go
 * through ObjectPoseOf.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <limits>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodySimulation.h"

namespace engine {

IRONCOURSE_TYPE(Rigidbody, Component);

namespace {

// These modes go to Bullet's impulse calls, which change the velocity at once; the others go to
// its force calls, which add up and act over the step.
bool IsInstant(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }
bool IgnoresMass(ForceMode mode) { return mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange; }

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// RigidbodySimulation, and unique_ptr needs the complete type to delete it.
Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  Refresh();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  Refresh();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  Refresh();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  Refresh();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  isKinematic_ = isKinematic;
  Refresh();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  Refresh();
}

// Touches the three rotation bits alone. With FreezePositionY (4) set, freezing gives 4 | 112 =
// 116 and unfreezing gives 4 again; unfreezing also clears a single rotation axis that was frozen
// on its own.
void Rigidbody::SetFreezeRotation(bool freeze) {
  const auto bits = static_cast<std::uint32_t>(constraints_);
  const auto rotation = static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
  SetConstraints(static_cast<RigidbodyConstraints>(freeze ? bits | rotation : bits & ~rotation));
}

void Rigidbody::Refresh() {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  if (simulation_ && world != nullptr) world->RefreshBody(*this);
}

// In automatic mode the simulated answer is the origin of the frame AssembleShape computed.
// Without a simulation it is the stored field, even if automatic mode is on.
Vec3 Rigidbody::CenterOfMass() const {
  if (!automaticCenterOfMass_ || !simulation_) return centerOfMass_;
  return FromBullet(simulation_->principal.getOrigin());
}

void Rigidbody::SetCenterOfMass(const Vec3& center) {
  centerOfMass_ = center;
  automaticCenterOfMass_ = false;
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->ReshapeBody(*this);
}

void Rigidbody::ResetCenterOfMass() {
  automaticCenterOfMass_ = true;
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->ReshapeBody(*this);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
  if (!simulation_) return GetTransform().TransformPoint(CenterOfMass());
  return FromBullet(simulation_->body->getCenterOfMassPosition());
}

Vec3 Rigidbody::Velocity() const {
  return simulation_ ? FromBullet(simulation_->body->getLinearVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (!simulation_ || isKinematic_) return;
  simulation_->body->setLinearVelocity(ToBullet(velocity));
  // Bullet does not move a sleeping body, so without the wake-up the new velocity would wait until
  // something else woke it.
  simulation_->body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  return simulation_ ? FromBullet(simulation_->body->getAngularVelocity()) : Vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  if (!simulation_ || isKinematic_) return;
  simulation_->body->setAngularVelocity(ToBullet(velocity));
  simulation_->body->activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
  if (!simulation_) return Vec3(0.0f);
  const btRigidBody& body = *simulation_->body;
  // Bullet expects the offset from the centre of mass in world axes and returns v + ω × r. A body
  // at rest but spinning at (0, 2, 0) has velocity (0, 0, -2) at offset (1, 0, 0).
  return FromBullet(body.getVelocityInLocalPoint(ToBullet(worldPoint) - body.getCenterOfMassPosition()));
}

Vec3 Rigidbody::Position() const {
  return simulation_ ? FromBullet(ObjectPoseOf(*simulation_).getOrigin()) : GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
  return simulation_ ? FromBullet(ObjectPoseOf(*simulation_).getRotation()) : GetTransform().Rotation();
}

void Rigidbody::MovePosition(const Vec3& position) {
  if (!simulation_) return;
  // Starts from a target already pending, so that MovePosition and MoveRotation called before the
  // same step combine; starting from the current pose would discard the earlier call.
  btTransform target = simulation_->moveTarget.value_or(ObjectPoseOf(*simulation_));
  target.setOrigin(ToBullet(position));
  simulation_->moveTarget = target;
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (!simulation_) return;
  btTransform target = simulation_->moveTarget.value_or(ObjectPoseOf(*simulation_));
  target.setRotation(ToBullet(glm::normalize(rotation)));
  simulation_->moveTarget = target;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) { ApplyLinear(force, mode, nullptr); }

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  ApplyLinear(force, mode, &position);
}

void Rigidbody::ApplyLinear(const Vec3& vector, ForceMode mode, const Vec3* worldPoint) {
  if (!simulation_ || isKinematic_) return;
  btRigidBody& body = *simulation_->body;
  // Bullet divides by the mass, so multiplying by it first cancels it out: an acceleration of 3 on
  // a mass of 2 is passed as a force of 6. The mass has the same lower limit as in AssembleShape.
  const btVector3 value = ToBullet(IgnoresMass(mode) ? vector * std::max(mass_, kSmallestMass) : vector);
  if (worldPoint == nullptr) {
    IsInstant(mode) ? body.applyCentralImpulse(value) : body.applyCentralForce(value);
  } else {
    // The lever arm runs from the centre of mass in world axes; Bullet adds the torque arm ×
    // value, so a force through the centre does not turn the body.
    const btVector3 arm = ToBullet(*worldPoint) - body.getCenterOfMassPosition();
    IsInstant(mode) ? body.applyImpulse(value, arm) : body.applyForce(value, arm);
  }
  body.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!simulation_ || isKinematic_) return;
  btRigidBody& body = *simulation_->body;
  btVector3 value = ToBullet(torque);
  // An angular acceleration or velocity change needs the inertia to become a torque.
  if (IgnoresMass(mode)) value = body.getInvInertiaTensorWorld().inverse() * value;
  IsInstant(mode) ? body.applyTorqueImpulse(value) : body.applyTorque(value);
  body.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) { AddTorque(Rotation() * torque, mode); }

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!simulation_ || isKinematic_) return;
  const Vec3 center = WorldCenterOfMass();
  // Starts at the largest float so that the first solid collider replaces it. A body without solid
  // colliders is measured to its centre of mass.
  float distance = simulation_->solids.empty() ? glm::distance(center, position) : std::numeric_limits<float>::max();
  for (const Collider* solid : simulation_->solids) {
    distance = std::min(distance, glm::distance(solid->ClosestPoint(position), position));
  }
  if (radius > 0.0f && distance > radius) return;
  // With radius 10 and distance 4 the falloff is 0.6, so a force of 50 pushes with 30. A radius of
  // 0 or less skips both the cut-off and the falloff.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the source tilts the push upwards without changing the distance used above. For a
  // centre 3 units to the side at equal height and a modifier of 4, the length is 5 and the
  // direction 0.6 sideways, 0.8 up.
  const Vec3 away = center - (position - Directions::Up * upwardsModifier);
  const float length = glm::length(away);
  // When the lowered source coincides with the centre there is no direction to normalize, so the
  // push goes straight up instead of dividing by zero.
  const Vec3 direction = length > kEpsilon ? away / length : Directions::Up;
  AddForce(direction * (force * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
  return simulation_ && simulation_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!simulation_ || isKinematic_) return;
  btRigidBody& body = *simulation_->body;
  // Velocities are cleared first; otherwise the body would carry on with them once woken.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (simulation_ && !isKinematic_) simulation_->body->activate(true);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  if (simulation_ && world != nullptr) world->RemoveBody(*this);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
  type.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass_)
      .Field("centerOfMass", &Rigidbody::centerOfMass_)
      .Method("SetIsKinematic", &Rigidbody::SetIsKinematic)
      .Method("SetUseGravity", &Rigidbody::SetUseGravity)
      .Method("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
