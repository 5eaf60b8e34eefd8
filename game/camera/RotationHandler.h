#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/TagsAndLayers.h"
#include "engine/tween/Tween.h"
#include "game/aim_camera/CrosshairController.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// Turns the tank's turret (or gun) towards what the crosshair covers while the tank stands at a
// platform: every frame a ray from the main camera through the crosshair, 15 units long, through
// everything but `_layerMask` and trigger volumes; it looks at the hit, or at the point 10 units
// along the ray. With `_lockY` it turns only about the vertical. Locked while driving and after
// the level, it turns back to where it rested.
class RotationHandler final : public engine::Component {
 public:
  static constexpr float kRayLength = 15.0f;
  static constexpr float kMissDistance = 10.0f;

  static void Describe(engine::TypeBuilder<RotationHandler>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPlatformCleared();
  void OnTankStop();

  bool RotationLocked() const { return _rotationLocked; }
  // Where the crosshair's ray aims now (its height replaced with `_lockY`).
  engine::Vec3 AimPoint(const engine::Camera& camera) const;

 private:
  void Listen(bool join);

  Systems::Core::Events::SimpleEvent* _onPlatformCleared = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankStop = nullptr;
  CrosshairController* _crosshairController = nullptr;
  engine::LayerMask _layerMask;
  bool _lockY = false;

  engine::Ref<engine::Camera> _cam;
  engine::Tween _resetTween;
  bool _rotationLocked = true;
  engine::Vec3 _cachedRotation{0.0f};
};

}  // namespace Brenvik
