/*
 * Switches one object, `_rendering`, on and off in answer to four events, which are joined in
 * OnEnable and left in OnDisable. Nothing is counted or remembered: the latest event decides, so a
 * single hiding event undoes any number of showing ones.
 */
#include "game/player/HandsController.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "game/core/ChannelPairing.h"

namespace Brenvik {

void HandsController::Describe(engine::TypeBuilder<HandsController>& type) {
  type.RequiredField("_onPlatformClear", &HandsController::_onPlatformClear)
      .RequiredField("_onLevelComplete", &HandsController::_onLevelComplete)
      .RequiredField("_onTankStopped", &HandsController::_onTankStopped)
      .RequiredField("_onZoomUnlock", &HandsController::_onZoomUnlock)
      .RequiredField("_rendering", &HandsController::_rendering);
}

void HandsController::Awake() { SetInactive(); }

void HandsController::OnEnable() { Listen(true); }

void HandsController::OnDisable() { Listen(false); }

// Joining and leaving share this one list, so an event added here is also left on disable; `join`
// picks the direction.
void HandsController::Listen(bool join) {
  using Systems::Core::Events::Pair;
  Pair(join, _onZoomUnlock, this, &HandsController::SetActive);
  Pair(join, _onTankStopped, this, &HandsController::SetActive);
  Pair(join, _onPlatformClear, this, &HandsController::SetInactive);
  Pair(join, _onLevelComplete, this, &HandsController::SetInactive);
}

void HandsController::SetActive() {
  // An unset reference turns the call into a no-op.
  if (_rendering) _rendering->SetActive(true);
}

void HandsController::SetInactive() {
  if (_rendering) _rendering->SetActive(false);
}

IRONCOURSE_TYPE(HandsController, engine::Component);

}  // namespace Brenvik
