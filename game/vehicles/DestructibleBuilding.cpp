/*
 * Routes both kinds of contact, solid and trigger, into one push on the rigid body looked up in
 * Awake; without a body a hit does nothing.
 */
#include "game/vehicles/DestructibleBuilding.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"

namespace Brenvik {
namespace {

constexpr float kPush = 20.0f;

}  // namespace

void DestructibleBuilding::Describe(engine::TypeBuilder<DestructibleBuilding>& /*type*/) {}

void DestructibleBuilding::Awake() { _rb = Owner().GetComponent<engine::Rigidbody>(); }

void DestructibleBuilding::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.transform->CompareTag("PlayerMissile")) Push(*collision.transform);
}

void DestructibleBuilding::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag("PlayerMissile")) Push(other.GetTransform());
}

void DestructibleBuilding::Push(const engine::Transform& missile) {
  // An impulse changes the velocity at once by its size over the mass: 20 on a body of mass 10
  // adds 2 units a second.
  if (_rb) _rb->AddForce(missile.Forward() * kPush, engine::ForceMode::Impulse);
}

IRONCOURSE_TYPE(DestructibleBuilding, engine::Component);

}  // namespace Brenvik
