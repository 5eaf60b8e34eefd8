/*
 * Keeps the tank's slow-motion drive and the ways out of it. A released finger, an enemy leaving
 * the trigger volume and a watched soldier's death all run SetNormalSpeed, which acts only while
 * ForwardMove reports a slow-down. The soldiers' lists are joined in SetSMSpeed and left together
 * in OnDestroy.
 */
#include "game/player/PlayerSpeedHandler.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/physics/Collider.h"

namespace Brenvik {

void PlayerSpeedHandler::Describe(engine::TypeBuilder<PlayerSpeedHandler>& type) {
  type.RequiredField("_inputSystem", &PlayerSpeedHandler::_inputSystem);
  type.Method("SetNormalSpeed", &PlayerSpeedHandler::SetNormalSpeed)
      .Method("SetSMSpeed", &PlayerSpeedHandler::SetSMSpeed);
}

void PlayerSpeedHandler::Awake() { _forwardMove = GetComponent<ForwardMove>(); }

// Only the touch listener follows enabling and disabling; the places on the soldiers' death lists
// are kept until OnDestroy.
void PlayerSpeedHandler::OnEnable() { _inputSystem->touchUpEvent.Add(this, &PlayerSpeedHandler::SetNormalSpeed); }

void PlayerSpeedHandler::OnDisable() { _inputSystem->touchUpEvent.Remove(this, &PlayerSpeedHandler::SetNormalSpeed); }

// A soldier that outlives the tank (a restart) must not call a handler that is gone.
void PlayerSpeedHandler::OnDestroy() {
  for (const engine::Ref<SoldierDie>& soldier : watched_) {
    if (soldier) soldier->onDestroy.RemoveListener(NormalSpeedHandler());
  }
  watched_.clear();
}

void PlayerSpeedHandler::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Enemy")) SetNormalSpeed();
}

void PlayerSpeedHandler::SetNormalSpeed() {
  if (_forwardMove && _forwardMove->SlowedDown()) _forwardMove->SetNormalSpeed();
}

void PlayerSpeedHandler::SetSMSpeed(engine::SceneObject* soldier) {
  if (_forwardMove) _forwardMove->SetSMSpeed();
  SoldierDie* death = soldier != nullptr ? soldier->GetComponent<SoldierDie>() : nullptr;
  // The tank is already slowed here: without a SoldierDie to wait for, the finger or a leaving
  // enemy ends the slow-down.
  if (death == nullptr) return;
  death->onDestroy.AddListener(NormalSpeedHandler());
  // References to soldiers already gone are dropped, so the list does not grow with each
  // slow-down.
  std::erase_if(watched_, [](const engine::Ref<SoldierDie>& held) { return !held; });
  watched_.emplace_back(death);
}

IRONCOURSE_TYPE(PlayerSpeedHandler, engine::Component);

}  // namespace Brenvik
