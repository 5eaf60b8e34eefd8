#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/TagsAndLayers.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/aim_camera/CrosshairController.h"
#include "game/aim_camera/InputSystem.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// On the tank: glides the crosshair onto the nearest enemy on screen and ahead of the tank, 0.65 s
// after the tank stops and at every release of the finger — unless the crosshair already covers
// an enemy.
class PlayerAutoAim final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerAutoAim>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The enemy to aim at, or null.
  engine::Transform* GetClosestEnemy();
  engine::Transform* Target() const { return _target.Get(); }

 private:
  void OnTankStop();
  void Aim();
  bool CheckInScreen(const engine::Transform* target);
  // Not behind the tank along the course.
  bool IsAhead(const engine::Transform& target) const;

  InputSystem* _inputSystem = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankStop = nullptr;
  CrosshairController* _crosshairController = nullptr;
  float _maxDistance = 0.0f;
  engine::LayerMask _layerMask;
  engine::LayerMask _enemyLayer;

  engine::Ref<engine::Camera> _camera;
  engine::RoutineHandle _delayedAim;
  engine::Ref<engine::Transform> _target;
};

}  // namespace Brenvik
