/*
 * Aims its object at the point under the crosshair, but only between a tank stop and the next
 * platform cleared or level complete. `_rotationLocked` decides who writes the rotation: Update
 * while unlocked, the reset tween while locked. Awake starts locked and saves the local rotation
 * that the tween returns to.
 */
#include "game/camera/RotationHandler.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/tween/Tweens.h"
#include "game/aim_camera/MainCamera.h"
#include "game/core/ChannelPairing.h"

namespace Brenvik {
namespace {

constexpr float kResetTurn = 0.2f;
// Closer than this (horizontally, with `_lockY`) there is no direction to look in.
constexpr float kLeast = 1e-4f;

}  // namespace

void RotationHandler::Describe(engine::TypeBuilder<RotationHandler>& type) {
  type.RequiredField("_onPlatformCleared", &RotationHandler::_onPlatformCleared)
      .RequiredField("_onLevelComplete", &RotationHandler::_onLevelComplete)
      .RequiredField("_onTankStop", &RotationHandler::_onTankStop)
      .RequiredField("_crosshairController", &RotationHandler::_crosshairController)
      .Field("_layerMask", &RotationHandler::_layerMask)
      .Field("_lockY", &RotationHandler::_lockY);
}

void RotationHandler::Awake() {
  _cam = engine::Camera::Main();
  _rotationLocked = true;
  _cachedRotation = GetTransform().LocalEulerAngles();
}

void RotationHandler::OnEnable() { Listen(true); }

void RotationHandler::OnDisable() { Listen(false); }

void RotationHandler::Listen(bool join) {
  using Systems::Core::Events::Pair;
  Pair(join, _onPlatformCleared, this, &RotationHandler::OnPlatformCleared);
  // The end of the level locks and turns back just as a cleared platform does.
  Pair(join, _onLevelComplete, this, &RotationHandler::OnPlatformCleared);
  Pair(join, _onTankStop, this, &RotationHandler::OnTankStop);
}

engine::Vec3 RotationHandler::AimPoint(const engine::Camera& camera) const {
  const engine::Ray ray = camera.ScreenPointToRay(_crosshairController->GetCrosshairPosition());
  // `_layerMask` lists the layers to ignore, so it is inverted: a mask with only bit 2 set lets
  // the ray hit every layer except 2.
  const engine::LayerMask passes{~_layerMask.value};
  engine::RaycastHit hit;
  engine::Vec3 aim = engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, passes,
                                              engine::QueryTriggerInteraction::Ignore)
                         ? hit.point
                         : ray.GetPoint(kMissDistance);
  // At its own height the target gives a level direction, so the object doesn't tilt.
  if (_lockY) aim.y = GetTransform().Position().y;
  return aim;
}

void RotationHandler::Update() {
  if (_rotationLocked || _crosshairController == nullptr || _crosshairController->GetCrosshair() == nullptr) return;
  const engine::Camera* camera = MainCamera(_cam);
  if (camera == nullptr) return;
  const engine::Vec3 aim = AimPoint(*camera);
  const engine::Vec3 towards = aim - GetTransform().Position();
  // Straight above or below: no heading to turn to (and no up to look along).
  const float across = glm::length(engine::Vec2(towards.x, towards.z));
  // For example, an offset of (0, 5, 0) has a horizontal length of 0, and the current rotation is
  // kept.
  if (across < kLeast) return;
  GetTransform().LookAt(aim, engine::Directions::Up);
}

void RotationHandler::OnPlatformCleared() {
  // Lock as well as tween, or Update would turn the object back to the crosshair.
  _rotationLocked = true;
  _resetTween.Kill();
  _resetTween = engine::Tweens::LocalRotate(GetTransform(), _cachedRotation, kResetTurn);
}

void RotationHandler::OnTankStop() {
  // Stop the turn back before unlocking, so that it doesn't compete with Update.
  _resetTween.Kill();
  _rotationLocked = false;
}

IRONCOURSE_TYPE(RotationHandler, engine::Component);

}  // namespace Brenvik
