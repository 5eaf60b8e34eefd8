#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/TagsAndLayers.h"
#include "game/aim_camera/CrosshairController.h"

namespace Brenvik {

// Points its part of the tank (the turret, or the gun on it) at what the crosshair covers, after
// every frame's moves, so that the bullets fly where the player aims. With `_lockY` it turns only
// about the vertical (a turret); otherwise it also tilts (a gun). While the crosshair is hidden
// or unset it turns back to where it rested.
class GunSight final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GunSight>& type);

  void Awake() override;
  void LateUpdate() override;

  // The point the crosshair's ray meets first within `_reach`, or the ray's point at `_reach`.
  engine::Vec3 AimPoint();

 private:
  CrosshairController* _crosshairController = nullptr;
  // What the aiming ray passes through (the tank itself, its bullets, bodies, debris).
  engine::LayerMask _layerMask;
  float _reach = 60.0f;
  bool _lockY = false;

  engine::Ref<engine::Camera> camera_;
  engine::Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Brenvik
