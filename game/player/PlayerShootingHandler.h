#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/aim_camera/InputSystem.h"
#include "game/core/SimpleEvent.h"
#include "game/player/BulletsLauncher.h"
#include "game/player/MissileLauncher.h"

namespace Brenvik {

// Turns the finger and the stage into orders for the weapons: a finger held on the play area fires
// the machine gun while the tank stands at a platform and the player is not zoomed in; a missile
// launch goes to the missile launcher.
class PlayerShootingHandler final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerShootingHandler>& type);

  void OnEnable() override;
  void OnDisable() override;

  bool CanShoot() const { return _canShoot; }
  bool IsZoomIn() const { return _isZoomIn; }
  bool WasShooting() const { return _wasShooting; }

 private:
  void OnTouchDown();
  void OnTouchUp();
  void UnlockShooting();
  void LockShooting();
  void OnZoomIn();
  void OnZoomOut();
  void LaunchMissile();
  void StartShooting();
  void StopShooting();

  InputSystem* _inputSystem = nullptr;
  Systems::Core::Events::SimpleEvent* _onZoomIn = nullptr;
  Systems::Core::Events::SimpleEvent* _onZoomOut = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankStop = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformCleared = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _onMissileLaunch = nullptr;
  engine::Ref<MissileLauncher> _missileLauncher;
  engine::Ref<BulletsLauncher> _bulletsLauncher;

  bool _isZoomIn = false;
  bool _canShoot = false;
  bool _wasShooting = false;
};

}  // namespace Brenvik
