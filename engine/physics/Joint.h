#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class Rigidbody;
struct JointSimulation;
template <class C>
class TypeBuilder;

// Ties the Rigidbody on its own object to "connectedBody" (or, without one, to the point in the
// world where it is). The joint sits at "anchor" (local to the object, scaled with it); on the
// connected body it sits where the anchor was when the joint came alive
// ("autoConfigureConnectedAnchor", on by default) or at "connectedAnchor" (local to the connected
// body, or a world point). The two bodies do not collide with each other unless
// "enableCollision". A connected body that is set but destroyed or disabled leaves the joint off.
// The relative pose of the two bodies when the joint comes alive (enabled, or a setting changed)
// is its rest pose.
class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body);
  const Vec3& Anchor() const { return anchor_; }
  void SetAnchor(const Vec3& anchor);
  bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool automatic);
  // Once the joint is alive with the automatic setting, where it put the anchor.
  const Vec3& ConnectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vec3& anchor);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Joint>& type);

  // What the physics world needs to build the joint (engine-internal).
  JointSimulation* Simulation() const { return simulation_.get(); }
  // Whether a connected body was given (it may have been destroyed since).
  bool HasConnectedBody() const { return connectedBody_.WasSet(); }
  void SetComputedConnectedAnchor(const Vec3& anchor) { connectedAnchor_ = anchor; }
  // How the joint's frame is turned against its object's axes.
  virtual Quat FrameRotation() const = 0;
  // The constraint between the two bodies, given the joint frame in each body's centre-of-mass
  // frame (the connected body may be Bullet's fixed body).
  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& connected,
                                                               const btTransform& inOwn,
                                                               const btTransform& inConnected) const = 0;

 protected:
  // Subclasses call it when a setting changed: the joint comes alive again from the current pose.
  void SettingsChanged();

 private:
  friend class PhysicsWorld;

  Ref<Rigidbody> connectedBody_;
  Vec3 anchor_{0.0f};
  bool autoConfigureConnectedAnchor_ = true;
  Vec3 connectedAnchor_{0.0f};
  bool enableCollision_ = false;
  std::unique_ptr<JointSimulation> simulation_;
};

}  // namespace engine
