#include "game/aim_camera/PlayerAutoAim.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "game/aim_camera/MainCamera.h"

namespace Brenvik {
namespace {

// How far the crosshair's ray looks for an enemy it already covers.
constexpr float kCoverDistance = 10.0f;
constexpr float kGlideTime = 0.2f;
constexpr float kFirstAimDelay = 0.65f;

// An enemy's origin is at its feet, which its cover hides: the crosshair goes to the middle of its
// body, where the gun's bullets reach it over the cover.
engine::Vec3 BodyCentre(const engine::Transform& target) {
  const auto* body = target.Owner().GetComponent<engine::Collider>();
  return body != nullptr ? target.TransformPoint(body->Center()) : target.Position();
}

}  // namespace

void PlayerAutoAim::Describe(engine::TypeBuilder<PlayerAutoAim>& type) {
  type.RequiredField("_inputSystem", &PlayerAutoAim::_inputSystem)
      .RequiredField("_onTankStop", &PlayerAutoAim::_onTankStop)
      .RequiredField("_crosshairController", &PlayerAutoAim::_crosshairController)
      .Field("_maxDistance", &PlayerAutoAim::_maxDistance)
      .Field("_layerMask", &PlayerAutoAim::_layerMask)
      .Field("_enemyLayer", &PlayerAutoAim::_enemyLayer);
}

void PlayerAutoAim::Awake() { _camera = engine::Camera::Main(); }

void PlayerAutoAim::OnEnable() {
  _inputSystem->touchUpEvent.Add(this, &PlayerAutoAim::Aim);
  _onTankStop->Subscribe(this, &PlayerAutoAim::OnTankStop);
}

void PlayerAutoAim::OnDisable() {
  _inputSystem->touchUpEvent.Remove(this, &PlayerAutoAim::Aim);
  _onTankStop->Unsubscribe(this, &PlayerAutoAim::OnTankStop);
}

void PlayerAutoAim::OnDestroy() { _delayedAim.Kill(); }

void PlayerAutoAim::OnTankStop() {
  _delayedAim.Kill();
  _delayedAim = engine::Scheduler::CallDelayed(kFirstAimDelay, [this] { Aim(); });
}

void PlayerAutoAim::Aim() {
  _target = GetClosestEnemy();
  engine::Camera* camera = MainCamera(_camera);
  if (!_target || camera == nullptr) return;
  _crosshairController->Move(camera->WorldToScreenPoint(BodyCentre(*_target)), kGlideTime);
}

engine::Transform* PlayerAutoAim::GetClosestEnemy() {
  engine::Camera* camera = MainCamera(_camera);
  if (camera == nullptr) return nullptr;
  const engine::Ray ray = camera->ScreenPointToRay(_crosshairController->GetCrosshairPosition());
  if (engine::Physics::Raycast(ray.origin, ray.direction, kCoverDistance, _enemyLayer,
                               engine::QueryTriggerInteraction::Ignore)) {
    return nullptr;
  }
  const engine::Vec3 from = GetTransform().Position();
  const std::vector<engine::Collider*> colliders = engine::Physics::OverlapSphere(from, _maxDistance, _layerMask);
  if (colliders.empty()) return nullptr;
  float best = _maxDistance;
  engine::Transform* candidate = &colliders.front()->GetTransform();
  // Every candidate must be on screen and ahead of the tank, so that an enemy behind it never
  // hides the next nearest one that qualifies.
  for (engine::Collider* collider : colliders) {
    engine::Transform& at = collider->GetTransform();
    const float distance = glm::distance(from, at.Position());
    if (distance < best && CheckInScreen(&at) && IsAhead(at)) {
      candidate = &at;
      best = distance;
    }
  }
  if (!CheckInScreen(candidate) || !IsAhead(*candidate)) return nullptr;
  return candidate;
}

// A point behind the camera would project onto the screen mirrored: it is not on screen.
bool PlayerAutoAim::CheckInScreen(const engine::Transform* target) {
  engine::Camera* camera = MainCamera(_camera);
  if (target == nullptr || camera == nullptr) return false;
  const engine::Vec3 point = camera->WorldToScreenPoint(target->Position());
  const engine::Vec2 pixels = PixelSize(camera);
  return point.z > 0.0f && point.x >= 0.0f && point.x <= pixels.x && point.y >= 0.0f && point.y <= pixels.y;
}

bool PlayerAutoAim::IsAhead(const engine::Transform& target) const {
  return target.Position().z >= GetTransform().Position().z;
}

IRONCOURSE_TYPE(PlayerAutoAim, engine::Component);

}  // namespace Brenvik
