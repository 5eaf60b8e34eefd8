#pragma once

#include "engine/scene/Component.h"
#include "game/core/Event.h"
#include "game/vehicles/CameraShakeConfig.h"

namespace Brenvik {

// Shakes the camera when its scene object is destroyed, also when it goes with the level or the
// scene.
class ShakeOnDestroy : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ShakeOnDestroy>& type);

  void OnDestroy() override;

 private:
  Systems::Core::Events::Vector3Event* _onCameraShake = nullptr;
  CameraShakeConfig* _cameraShakeConfig = nullptr;
};

}  // namespace Brenvik
