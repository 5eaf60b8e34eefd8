/*
 * Plays shakes received from a channel on the camera's local position. The rest position is read
 * once in Awake, and ending a shake goes through Rest to restore it.
 */
#include "game/camera/CameraShaker.h"

#include <cmath>

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {

void CameraShaker::Describe(engine::TypeBuilder<CameraShaker>& type) {
  type.RequiredField("_onCameraShake", &CameraShaker::_onCameraShake).RequiredField("_camera", &CameraShaker::_camera);
}

void CameraShaker::Awake() {
  if (_camera) rest_ = _camera->LocalPosition();
}

void CameraShaker::OnEnable() {
  if (_onCameraShake != nullptr) _onCameraShake->Subscribe(this, &CameraShaker::Shake);
}

void CameraShaker::OnDisable() {
  if (_onCameraShake != nullptr) _onCameraShake->Unsubscribe(this, &CameraShaker::Shake);
  shake_.Kill();
}

void CameraShaker::Shake(engine::Vec3 config) {
  const float duration = config.x;
  const float strength = config.y;
  // Rounds to the nearest whole number, so 9.6 gives 10.
  const int vibrato = static_cast<int>(std::lround(config.z));
  // Killing first puts the camera back at rest, so shakes don't add up to a drift.
  shake_.Kill();
  // Written as negated comparisons so that NaN is refused too.
  if (!_camera || !(duration > 0.0f) || !(strength > 0.0f)) return;
  shake_ = engine::Tweens::ShakePosition(*_camera, duration, strength, vibrato).OnKill([this] { Rest(); });
}

void CameraShaker::Rest() {
  if (_camera) _camera->SetLocalPosition(rest_);
}

IRONCOURSE_TYPE(CameraShaker, engine::Component);

}  // namespace Brenvik
