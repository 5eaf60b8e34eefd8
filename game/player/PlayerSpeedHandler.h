#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/aim_camera/InputSystem.h"
#include "game/player/ForwardMove.h"

namespace Brenvik {

// Switches the tank between its normal and its slow-motion driving speed: back to normal on every
// release of the finger and when an enemy ("Enemy") leaves the tank's trigger volume — and only
// then, when a slow-down is on, so a release at a platform leaves the stop and the smooth start
// after it alone.
class PlayerSpeedHandler final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerSpeedHandler>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerExit(engine::Collider& other) override;

  void SetNormalSpeed();

 private:
  InputSystem* _inputSystem = nullptr;
  engine::Ref<ForwardMove> _forwardMove;
};

}  // namespace Brenvik
