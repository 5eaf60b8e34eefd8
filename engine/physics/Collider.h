#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
struct ColliderSimulation;
template <class C>
class TypeBuilder;

// The shape of a scene object for physics: the base of BoxCollider, SphereCollider and
// CapsuleCollider. A collider belongs to the nearest Rigidbody on its object or above it, whose
// compound it is part of; without one it is static and follows its transform when that moves.
// A trigger collider stops nothing and reports what enters it. Settings (data names in quotes):
// "isTrigger", "center" (local, scaled with the object), "friction" and "bounciness" (each
// averaged with the other collider's for a contact).
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  float Friction() const { return friction_; }
  // Contact points made after the change use it.
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider moves with, or nullptr while it is static (or not enabled).
  Rigidbody* AttachedRigidbody() const;
  // The point of the collider nearest to `position`; `position` itself when it lies inside.
  // Uses the pose the physics world holds for the collider.
  Vec3 ClosestPoint(const Vec3& position) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Collider>& type);

  // The physics world's record of this collider while it is enabled; nullptr otherwise.
  ColliderSimulation* Simulation() const { return simulation_.get(); }

  // A new shape for this collider's settings, grown by the object's world scale, centred on the
  // origin of the shape's frame.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
  // The point of that shape nearest to `point`, both in the shape's frame.
  virtual Vec3 ClosestPointOnShape(const Vec3& point, const Vec3& scale) const = 0;
  virtual float Volume(const Vec3& scale) const = 0;

 protected:
  // Shapes are never thinner than this, so that collision detection stays sound.
  static constexpr float kSmallestExtent = 0.001f;

  // Subclasses call it when a setting of the shape changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  bool isTrigger_ = false;
  Vec3 center_{0.0f};
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  std::unique_ptr<ColliderSimulation> simulation_;
};

}  // namespace engine
