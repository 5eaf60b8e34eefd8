/*
 * Runs a body through two independent delayed steps: gravity comes on some time after Awake, and
 * colliders go off shortly after the first contact with the player. Both steps walk lists that are
 * filled in from data or by GetReferences, and skip entries whose part is gone. Throw acts on the
 * spine alone and needs neither list.
 */
#include "game/enemies/RagdollController.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"

namespace Brenvik {
namespace {

constexpr float kCollidersOffDelay = 0.2f;

}  // namespace

void RagdollController::Describe(engine::TypeBuilder<RagdollController>& type) {
  type.RequiredField("_spine", &RagdollController::_spine)
      .Field("_gravityDelay", &RagdollController::_gravityDelay)
      .Field("_rigidbodies", &RagdollController::_rigidbodies)
      .Field("_colliders", &RagdollController::_colliders);
  type.Method("GetReferences", &RagdollController::GetReferences);
}

// Runs as a routine because the wait spans many frames; Throw can push the body meanwhile, while
// it still has no gravity.
void RagdollController::Awake() { engine::Scheduler::Start(SwitchGravityOn(), *this); }

engine::Routine RagdollController::SwitchGravityOn() {
  co_await engine::WaitForSeconds(_gravityDelay);
  for (const engine::Ref<engine::Rigidbody>& body : _rigidbodies) {
    if (body) body->SetUseGravity(true);
  }
}

void RagdollController::Throw(const engine::Vec3& pos, float force, float radius) {
  if (_spine) _spine->AddExplosionForce(force, pos, radius, 0.0f, engine::ForceMode::Force);
}

void RagdollController::OnCollisionEnter(const engine::Collision& collision) {
  // The flag lets only the first player contact start the routine; later contacts, and those with
  // anything else, change nothing.
  if (!collision.transform->CompareTag("Player") || _exploded) return;
  _exploded = true;
  engine::Scheduler::Start(SwitchCollidersOff(), *this);
}

engine::Routine RagdollController::SwitchCollidersOff() {
  co_await engine::WaitForSeconds(kCollidersOffDelay);
  for (const engine::Ref<engine::Collider>& collider : _colliders) {
    if (collider) collider->SetEnabled(false);
  }
}

void RagdollController::GetReferences() {
  // Both lists are emptied first, so collecting twice leaves no duplicates.
  _rigidbodies.clear();
  _colliders.clear();
  for (engine::Rigidbody* body : Owner().GetComponentsInChildren<engine::Rigidbody>(true)) {
    _rigidbodies.emplace_back(body);
  }
  for (engine::Collider* collider : Owner().GetComponentsInChildren<engine::Collider>(true)) {
    _colliders.emplace_back(collider);
  }
}

IRONCOURSE_TYPE(RagdollController, engine::Component);

}  // namespace Brenvik
