#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "game/aim_camera/InputSystem.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// Owns the crosshair in use (the normal one, or the zoom crosshair while zoomed): its position in
// screen pixels, through which every weapon aims, the auto-aim's glides onto targets, and the
// locks. The crosshair is hidden and cannot be moved while the tank drives and after the level
// is complete; a finger on the play area blocks the auto-aim. Being an asset it keeps its state
// for the whole run.
class CrosshairController final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<CrosshairController>& type);

  void OnEnable() override;
  void OnDisable() override;

  void SetCrosshair(engine::Transform& crosshair);
  // Glides the crosshair to a screen position; refused (after stopping the running glide) while
  // control is locked or a finger is down.
  void Move(const engine::Vec3& position, float time);
  // Places the crosshair at once, unless control is locked.
  void SetPosition(const engine::Vec3& position);
  engine::Transform* GetCrosshair() const { return _crosshair.Get(); }
  // Screen pixels (the origin without a crosshair).
  engine::Vec3 GetCrosshairPosition() const;

  bool ControlLocked() const { return _controlLocked; }
  bool TouchDown() const { return _touchDown; }

 private:
  void StopMove();
  void LockAutoAim();
  void UnlockAutoAim();
  void LockMove();
  void UnlockMove();
  void OnRestart();
  void ResetPosition();
  void EndZoom();

  InputSystem* _inputSystem = nullptr;
  Systems::Core::Events::SimpleEvent* _onZoomOut = nullptr;
  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  Systems::Core::Events::SimpleEvent* _onGameplayStart = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformCleared = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankStop = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankDestroyed = nullptr;

  engine::Ref<engine::Transform> _crosshair;
  engine::Tween _move;
  bool _touchDown = false;
  bool _controlLocked = false;
};

}  // namespace Brenvik
