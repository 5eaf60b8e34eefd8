#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace engine {

struct RigidbodySimulation;
template <class C>
class TypeBuilder;

// Puts its scene object under the control of physics. The colliders on the object and below it
// (down to the next Rigidbody) form its shape; mass spreads over their volume, which sets the
// centre of mass and the inertia. A dynamic body moves by forces, gravity and contacts and its
// transform follows it after every physics step; a kinematic body follows its transform (a
// teleport) or MovePosition / MoveRotation (a move that pushes dynamic bodies).
// Settings: "mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints",
// "automaticCenterOfMass", "centerOfMass" (docs/physics.md).
class Rigidbody final : public Component {
 public:
  // Masses below it count as it.
  static constexpr float kSmallestMass = 1e-7f;

  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);
  // Linear drag: each step the velocity is divided by 1 + drag × step.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic);
  RigidbodyConstraints Constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool FreezeRotation() const { return HasConstraints(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  // Local to the object. Setting it turns the automatic centre of mass off.
  Vec3 CenterOfMass() const;
  bool AutomaticCenterOfMass() const { return automaticCenterOfMass_; }
  void SetCenterOfMass(const Vec3& center);
  // Back to the centre of the colliders' volume.
  void ResetCenterOfMass();
  Vec3 WorldCenterOfMass() const;

  // World units per second, and radians per second about world axes.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);
  // The velocity of the body's material at a world point (its spin included).
  Vec3 GetPointVelocity(const Vec3& worldPoint) const;

  // Where physics holds the body (its object's pose).
  Vec3 Position() const;
  Quat Rotation() const;
  // Moves to the pose during the next physics step: a kinematic body pushes what is in its way,
  // a dynamic one is placed there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // The force in the body's own axes.
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  // A force at a world point: it also turns the body.
  void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
  // A push away from `position`, at the centre of mass. Nothing beyond `radius` (measured to the
  // nearest point of the body's colliders); inside it the force falls off as 1 − distance / radius;
  // a radius of 0 always gives the full force. The push points from `position`, lowered by
  // `upwardsModifier`, to the centre of mass.
  void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Rigidbody>& type);

  // The physics world's record of this body while it is enabled; nullptr otherwise.
  RigidbodySimulation* Simulation() const { return simulation_.get(); }

 private:
  friend class PhysicsWorld;

  // Applies a settings change to the simulated body, if there is one.
  void Refresh();
  void ApplyLinear(const Vec3& vector, ForceMode mode, const Vec3* worldPoint);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool automaticCenterOfMass_ = true;
  Vec3 centerOfMass_{0.0f};
  std::unique_ptr<RigidbodySimulation> simulation_;
};

}  // namespace engine
