#include "game/player/PlayerSpeedHandler.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/physics/Collider.h"

namespace Brenvik {

void PlayerSpeedHandler::Describe(engine::TypeBuilder<PlayerSpeedHandler>& type) {
  type.RequiredField("_inputSystem", &PlayerSpeedHandler::_inputSystem);
  type.Method("SetNormalSpeed", &PlayerSpeedHandler::SetNormalSpeed);
}

void PlayerSpeedHandler::Awake() { _forwardMove = GetComponent<ForwardMove>(); }

void PlayerSpeedHandler::OnEnable() { _inputSystem->touchUpEvent.Add(this, &PlayerSpeedHandler::SetNormalSpeed); }

void PlayerSpeedHandler::OnDisable() { _inputSystem->touchUpEvent.Remove(this, &PlayerSpeedHandler::SetNormalSpeed); }

void PlayerSpeedHandler::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag("Enemy")) SetNormalSpeed();
}

void PlayerSpeedHandler::SetNormalSpeed() {
  if (_forwardMove && _forwardMove->SlowedDown()) _forwardMove->SetNormalSpeed();
}

IRONCOURSE_TYPE(PlayerSpeedHandler, engine::Component);

}  // namespace Brenvik
