#include "game/player/MissileLauncher.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "game/aim_camera/MainCamera.h"
#include "game/level/LevelParent.h"
#include "game/player/PlayerMissile.h"

namespace Brenvik {
namespace {

constexpr float kAimReach = 15.0f;
constexpr float kAimWithoutHit = 20.0f;

}  // namespace

void MissileLauncher::Describe(engine::TypeBuilder<MissileLauncher>& type) {
  type.RequiredField("_missile", &MissileLauncher::_missile)
      .RequiredField("_missileOrigin", &MissileLauncher::_missileOrigin)
      .Field("_particleSystem", &MissileLauncher::_particleSystem)
      .RequiredField("_crosshairController", &MissileLauncher::_crosshairController)
      .Field("_audioData", &MissileLauncher::_audioData);
}

void MissileLauncher::Awake() {
  _camera = engine::Camera::Main();
  _recoilHandler = GetComponent<RecoilHandler>();
}

// The missile goes under the level, so that it leaves with it. The aim is taken before the
// missile is made: the crosshair's ray would otherwise meet the missile's own body at the muzzle.
void MissileLauncher::LaunchMissile() {
  if (_recoilHandler) _recoilHandler->PlayRecoil();
  if (_audioData != nullptr) _audioData->Play();
  const engine::Vec3 target = AimPoint();
  engine::SceneObject& missile =
      engine::Instantiate(*_missile, _missileOrigin->Position(), GetTransform().Rotation(), LevelParent::Get());
  if (_particleSystem) _particleSystem->Play();
  auto* flight = missile.GetComponent<PlayerMissile>();
  if (flight == nullptr) return;
  flight->Move(target);
  // Holds the camera, not the launcher: a restart during the flight removes the tank, and the
  // camera must come back all the same.
  flight->onDestroy = engine::Callback<>::Function([camera = _camera] { ActivateCamera(camera); });
}

// The camera of the view is taken when the launcher is made: by the time of a launch the wiring
// may have switched it off for the missile's own camera.
engine::Vec3 MissileLauncher::AimPoint() {
  engine::Camera* camera = MainCamera(_camera);
  if (camera == nullptr) return _missileOrigin->Position() + GetTransform().Forward() * kAimWithoutHit;
  const engine::Ray ray = camera->ScreenPointToRay(_crosshairController->GetCrosshairPosition());
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(ray.origin, ray.direction, hit, kAimReach, engine::Physics::kAllLayers,
                               engine::QueryTriggerInteraction::Ignore)) {
    return hit.point;
  }
  return ray.GetPoint(kAimWithoutHit);
}

void MissileLauncher::ActivateCamera(const engine::Ref<engine::Camera>& camera) {
  if (camera) camera->Owner().SetActive(true);
}

IRONCOURSE_TYPE(MissileLauncher, engine::Component);

}  // namespace Brenvik
