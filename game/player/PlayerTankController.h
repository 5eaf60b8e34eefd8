#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/player/ForwardMove.h"

namespace Brenvik {

// Halts the tank when a platform's stop zone (a collider tagged "StopZone") enters its trigger
// volume.
class PlayerTankController final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerTankController>& type);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<ForwardMove> _forwardMove;
};

}  // namespace Brenvik
