/*
 * Brakes the tank over a fixed time through the ForwardMove found once in Awake, when a trigger
 * tagged "StopZone" is met; without a ForwardMove the zone has no effect.
 */
#include "game/player/PlayerTankController.h"

#include "engine/physics/Collider.h"

namespace Brenvik {
namespace {

constexpr float kStopTime = 0.5f;

}  // namespace

void PlayerTankController::Describe(engine::TypeBuilder<PlayerTankController>& /*type*/) {}

void PlayerTankController::Awake() { _forwardMove = GetComponent<ForwardMove>(); }

void PlayerTankController::OnTriggerEnter(engine::Collider& other) {
  if (_forwardMove && other.CompareTag("StopZone")) _forwardMove->SmoothStop(kStopTime, nullptr);
}

IRONCOURSE_TYPE(PlayerTankController, engine::Component);

}  // namespace Brenvik
