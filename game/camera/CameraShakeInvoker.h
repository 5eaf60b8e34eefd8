#pragma once

#include "engine/scene/Component.h"
#include "game/core/Event.h"
#include "game/vehicles/CameraShakeConfig.h"

namespace Brenvik {

// Asks for a camera shake of its config when data calls Shake (an animation event, a button).
class CameraShakeInvoker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraShakeInvoker>& type);

  void Shake();

 private:
  Systems::Core::Events::Vector3Event* _onCameraShake = nullptr;
  CameraShakeConfig* _config = nullptr;
};

}  // namespace Brenvik
