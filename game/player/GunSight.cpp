/*
 * Each frame this turns its transform one of two ways: towards the point AimPoint finds, or by a
 * partial step back to the rotation recorded in Awake. LateUpdate tests the camera and the
 * crosshair first because AimPoint uses the camera without a check of its own, so any other caller
 * must make sure there is one.
 */
#include "game/player/GunSight.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneCodecs.h"
#include "game/aim_camera/MainCamera.h"

namespace Brenvik {
namespace {

// How quickly a part with nothing to aim at turns back to straight ahead (per second).
constexpr float kReturnRate = 6.0f;

}  // namespace

void GunSight::Describe(engine::TypeBuilder<GunSight>& type) {
  type.RequiredField("_crosshairController", &GunSight::_crosshairController)
      .Field("_layerMask", &GunSight::_layerMask)
      .Field("_reach", &GunSight::_reach)
      .Field("_lockY", &GunSight::_lockY);
}

void GunSight::Awake() {
  camera_ = engine::Camera::Main();
  // The rest rotation is local, so the part returns to straight ahead relative to its parent,
  // whichever way the parent has turned since.
  restRotation_ = GetTransform().LocalRotation();
}

// While the crosshair is hidden (the tank drives) the part turns back to straight ahead.
void GunSight::LateUpdate() {
  engine::Transform& part = GetTransform();
  const engine::Transform* crosshair = _crosshairController->GetCrosshair();
  if (MainCamera(camera_) == nullptr || crosshair == nullptr || !crosshair->Owner().ActiveInHierarchy()) {
    // The cap keeps a long frame from turning past the rest rotation: 0.05 s gives a step of 0.3,
    // while 0.5 s would give 3 and is cut to 1.
    const float step = std::min(1.0f, engine::Time::DeltaTime() * kReturnRate);
    part.SetLocalRotation(glm::slerp(part.LocalRotation(), restRotation_, step));
    return;
  }
  engine::Vec3 target = AimPoint();
  // With the target at the part's own height the direction to it is level, so LookAt cannot tilt
  // the part.
  if (_lockY) target.y = part.Position().y;
  // A target almost on top of the part gives no usable direction, so the part keeps its rotation
  // for this frame.
  if (glm::distance(target, part.Position()) > 0.01f) part.LookAt(target);
}

engine::Vec3 GunSight::AimPoint() {
  const engine::Ray ray = MainCamera(camera_)->ScreenPointToRay(_crosshairController->GetCrosshairPosition());
  engine::RaycastHit hit;
  // The mask is inverted because the field lists the layers to skip, while the raycast wants the
  // layers to hit.
  if (engine::Physics::Raycast(ray.origin, ray.direction, hit, _reach, engine::LayerMask{~_layerMask.value},
                               engine::QueryTriggerInteraction::Ignore)) {
    return hit.point;
  }
  return ray.GetPoint(_reach);
}

IRONCOURSE_TYPE(GunSight, engine::Component);

}  // namespace Brenvik
