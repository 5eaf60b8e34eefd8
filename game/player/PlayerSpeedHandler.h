#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/aim_camera/InputSystem.h"
#include "game/enemies/SoldierDie.h"
#include "game/player/ForwardMove.h"

namespace Brenvik {

// Switches the tank between its normal and its slow-motion driving speed. `SetSMSpeed` (bound in
// the data) slows it for as long as the given soldier lives; every release of the finger, an
// enemy ("Enemy") leaving the tank's trigger volume and that soldier's death bring it back — and
// only when a slow-down is on, so a release at a platform leaves the stop and the smooth start
// after it alone. The soldiers' death lists are left when the handler goes.
class PlayerSpeedHandler final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerSpeedHandler>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerExit(engine::Collider& other) override;

  void SetNormalSpeed();
  // The slow-motion speed until `soldier` (a scene object with a SoldierDie) dies.
  void SetSMSpeed(engine::SceneObject* soldier);

 private:
  engine::Callback<> NormalSpeedHandler() { return engine::Callback<>::Of(this, &PlayerSpeedHandler::SetNormalSpeed); }

  InputSystem* _inputSystem = nullptr;
  engine::Ref<ForwardMove> _forwardMove;
  // The soldiers whose death lists hold this handler.
  std::vector<engine::Ref<SoldierDie>> watched_;
};

}  // namespace Brenvik
