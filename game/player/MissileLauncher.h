#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/aim_camera/CrosshairController.h"
#include "game/player/RecoilHandler.h"
#include "game/services/audio/AudioData.h"

namespace Brenvik {

// On the part of the tank that recoils: launches the player's missile at the point under the zoom
// crosshair, and brings the main camera back when the missile is gone (the missile's own camera
// shows its flight).
class MissileLauncher final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<MissileLauncher>& type);

  void Awake() override;

  void LaunchMissile();
  // Where a missile launched now would fly: the point under the crosshair within 15 units, or 20
  // units along the crosshair's ray.
  engine::Vec3 AimPoint();

 private:
  static void ActivateCamera(const engine::Ref<engine::Camera>& camera);

  const engine::Template* _missile = nullptr;
  engine::Ref<engine::Transform> _missileOrigin;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  CrosshairController* _crosshairController = nullptr;
  Systems::Audio::AudioData* _audioData = nullptr;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<RecoilHandler> _recoilHandler;
};

}  // namespace Brenvik
