/*
 * Announces a scene object on a channel from Start.
 */
#include "game/camera/RotationPointHandler.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"

namespace Brenvik {

void RotationPointHandler::Describe(engine::TypeBuilder<RotationPointHandler>& type) {
  type.RequiredField("_onRotationPointSpawned", &RotationPointHandler::_onRotationPointSpawned)
      .RequiredField("_rotationPoint", &RotationPointHandler::_rotationPoint);
}

void RotationPointHandler::Start() {
  // This is the component's only raise, so it isn't repeated for listeners that join the channel
  // later.
  if (_onRotationPointSpawned != nullptr) _onRotationPointSpawned->Invoke(_rotationPoint.Get());
}

IRONCOURSE_TYPE(RotationPointHandler, engine::Component);

}  // namespace Brenvik
