/*
 * Keeps the settings shared by all joints and reports changes to the current physics world.
 * Enabling adds the joint to the world, disabling removes it, and each setter stores its value
 * before asking for a refresh, so the world reads the new one.
 */
#include "engine/physics/Joint.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointSimulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneCodecs.h"

namespace engine {

IRONCOURSE_TYPE(Joint, Component);

Joint::Joint() = default;

Joint::~Joint() = default;

void Joint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = body;
  SettingsChanged();
}

void Joint::SetAnchor(const Vec3& anchor) {
  anchor_ = anchor;
  SettingsChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool automatic) {
  autoConfigureConnectedAnchor_ = automatic;
  SettingsChanged();
}

void Joint::SetConnectedAnchor(const Vec3& anchor) {
  connectedAnchor_ = anchor;
  SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  SettingsChanged();
}

void Joint::SettingsChanged() {
  // Without a world the new value simply stays in its field.
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->RefreshJoint(*this);
}

void Joint::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->AddJoint(*this);
}

void Joint::OnDisable() {
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  // Removal needs both a simulation and a world; a joint that was never simulated has nothing to
  // take out.
  if (simulation_ && world != nullptr) world->RemoveJoint(*this);
}

void Joint::Describe(TypeBuilder<Joint>& type) {
  type.Field("connectedBody", &Joint::connectedBody_)
      .Field("anchor", &Joint::anchor_)
      .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor_)
      .Field("connectedAnchor", &Joint::connectedAnchor_)
      .Field("enableCollision", &Joint::enableCollision_);
}

}  // namespace engine
