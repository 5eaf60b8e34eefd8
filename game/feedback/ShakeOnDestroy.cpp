/*
 * Hands its event and its shake settings to RaiseCameraShake from OnDestroy; it has no other
 * behaviour and keeps no state that changes.
 */
#include "game/feedback/ShakeOnDestroy.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void ShakeOnDestroy::Describe(engine::TypeBuilder<ShakeOnDestroy>& type) {
  type.RequiredField("_onCameraShake", &ShakeOnDestroy::_onCameraShake)
      .RequiredField("_cameraShakeConfig", &ShakeOnDestroy::_cameraShakeConfig);
}

void ShakeOnDestroy::OnDestroy() { RaiseCameraShake(_onCameraShake, _cameraShakeConfig); }

IRONCOURSE_TYPE(ShakeOnDestroy, engine::Component);

}  // namespace Brenvik
