#include "game/player/SideMove.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {

void SideMove::Describe(engine::TypeBuilder<SideMove>& type) {
  type.RequiredField("_sideMovementController", &SideMove::_sideMovementController)
      .Field("_rotationSpeed", &SideMove::_rotationSpeed)
      .Field("_rotationTime", &SideMove::_rotationTime)
      .Field("_boundaries", &SideMove::_boundaries);
}

void SideMove::Awake() {
  _sideMovementController->onSliderPointerUp = engine::Callback<>::Of(this, &SideMove::Reset);
  _sideMovementController->onSliderValueChanged = engine::Callback<float>::Of(this, &SideMove::MoveContinuously);
}

// The tank of the next level may have taken the relay already (the old tank goes at the end of the
// frame that built the new one): only this tank's own handlers are cleared.
void SideMove::OnDestroy() {
  if (_sideMovementController->onSliderPointerUp.SameHandler(engine::Callback<>::Of(this, &SideMove::Reset))) {
    _sideMovementController->onSliderPointerUp = {};
  }
  if (_sideMovementController->onSliderValueChanged.SameHandler(
          engine::Callback<float>::Of(this, &SideMove::MoveContinuously))) {
    _sideMovementController->onSliderValueChanged = {};
  }
}

void SideMove::MoveContinuously(float value) {
  if (AtBound(value)) return;
  _rotate.Kill();
  _checkPos.Kill();
  _checkPos = engine::Scheduler::Start(CheckPos(value), Owner());
  _rotate = engine::Tweens::Rotate(GetTransform(), engine::Vec3(0.0f, value, 0.0f), _rotationSpeed);
}

void SideMove::Reset() {
  _rotate.Kill();
  _rotate = engine::Tweens::Rotate(GetTransform(), engine::Vec3(0.0f), _rotationTime);
  _sideMovementController->SetValue(0.0f);
}

engine::Routine SideMove::CheckPos(float value) {
  while (!AtBound(value)) co_await engine::NextFrame();
  Reset();
}

// Steering towards a bound the tank has reached (or passed).
bool SideMove::AtBound(float value) const {
  const float x = GetTransform().Position().x;
  return (value > 0.0f && x >= _boundaries.y) || (value < 0.0f && x <= _boundaries.x);
}

IRONCOURSE_TYPE(SideMove, engine::Component);

}  // namespace Brenvik
