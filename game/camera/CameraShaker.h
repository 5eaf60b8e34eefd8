#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/Event.h"

namespace Brenvik {

// On the rig: plays every camera shake raised (duration in seconds, strength in units, vibrato in
// shakes a second) on the local position of `_camera` under the rig, so the shake rides on
// whatever the rig's follow and tweens do. A new shake replaces the running one; the camera is
// back at its rest position whenever a shake ends, is replaced or the shaker is disabled.
class CameraShaker final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CameraShaker>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // (duration, strength, vibrato), as a camera shake config sends them.
  void Shake(engine::Vec3 config);
  bool Shaking() const { return shake_.IsActive(); }

 private:
  void Rest();

  Systems::Core::Events::Vector3Event* _onCameraShake = nullptr;
  engine::Ref<engine::Transform> _camera;

  engine::Vec3 rest_{0.0f};
  engine::Tween shake_;
};

}  // namespace Brenvik
