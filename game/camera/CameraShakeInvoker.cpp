/*
 * Passes a configured shake to the shake channel whenever Shake is called.
 */
#include "game/camera/CameraShakeInvoker.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void CameraShakeInvoker::Describe(engine::TypeBuilder<CameraShakeInvoker>& type) {
  // Shake is registered by name so that data can call it; renaming it breaks those calls.
  type.RequiredField("_onCameraShake", &CameraShakeInvoker::_onCameraShake)
      .RequiredField("_config", &CameraShakeInvoker::_config)
      .Method("Shake", &CameraShakeInvoker::Shake);
}

void CameraShakeInvoker::Shake() { RaiseCameraShake(_onCameraShake, _config); }

IRONCOURSE_TYPE(CameraShakeInvoker, engine::Component);

}  // namespace Brenvik
