/*
 * Makes a soldier drop carried items after a set number of hits. It listens to onHit of the
 * SoldierDie on the same object, counts _hitsToDrop down in place and, at zero, hands the items
 * over to physics. Without a SoldierDie it stays idle.
 */
#include "game/enemies/SoldierHitHandler.h"

#include "engine/core/Codec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneCodecs.h"

namespace Brenvik {
namespace {

constexpr float kDropImpulse = 5.0f;

}  // namespace

void SoldierHitHandler::Describe(engine::TypeBuilder<SoldierHitHandler>& type) {
  type.Field("_items", &SoldierHitHandler::_items).Field("_hitsToDrop", &SoldierHitHandler::_hitsToDrop);
}

// Heard from creation on, not only while enabled: the hits count whatever the handler's state.
void SoldierHitHandler::Awake() {
  soldierDie_ = GetComponent<SoldierDie>();
  if (soldierDie_) soldierDie_->onHit.AddListener(engine::Callback<>::Of(this, &SoldierHitHandler::OnHit));
}

void SoldierHitHandler::OnDestroy() {
  if (soldierDie_) soldierDie_->onHit.RemoveListener(engine::Callback<>::Of(this, &SoldierHitHandler::OnHit));
}

void SoldierHitHandler::OnHit() {
  // With 2 the second hit drops the items; the third takes the count to -1, so they drop only
  // once.
  if (--_hitsToDrop == 0) Drop();
}

void SoldierHitHandler::Drop() {
  for (const engine::Ref<engine::SceneObject>& item : _items) {
    if (!item) continue;
    if (auto* collider = item->GetComponent<engine::BoxCollider>()) collider->SetIsTrigger(false);
    if (auto* body = item->GetComponent<engine::Rigidbody>()) {
      // Must come before the impulse, because a kinematic body does not respond to forces.
      body->SetIsKinematic(false);
      body->AddForce(engine::Directions::Up * kDropImpulse, engine::ForceMode::Impulse);
    }
  }
}

IRONCOURSE_TYPE(SoldierHitHandler, engine::Component);

}  // namespace Brenvik
