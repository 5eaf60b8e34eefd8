/*
 * Turns pointer clicks, the space key and a timed script into combat actions that share the same
 * few methods. Each frame handles input first, then the script unless input has stopped it, then
 * moves the tank. A scripted shot is projected to a screen point and takes the same Click path as
 * the pointer, where the struck object decides between Strike and Drop. Effects, bodies and
 * rockets are made under LevelParent, which Awake sets from the level object.
 */
#include "game/feedback/CombatSandbox.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "game/core/Log.h"
#include "game/enemies/RagdollController.h"
#include "game/feedback/PropertyBlockChanger.h"
#include "game/level/LevelParent.h"
#include "game/player/Missile.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {
namespace {

constexpr float kRayLength = 200.0f;
constexpr float kThrowRadius = 2.0f;

}  // namespace

void SandboxStep::Describe(engine::TypeBuilder<SandboxStep>& type) {
  type.Field("time", &SandboxStep::time).Field("action", &SandboxStep::action).Field("target", &SandboxStep::target);
}

void CombatSandbox::Describe(engine::TypeBuilder<CombatSandbox>& type) {
  type.Field("_level", &CombatSandbox::_level)
      .Field("_layerMask", &CombatSandbox::_layerMask)
      .Field("_impact", &CombatSandbox::_impact)
      .Field("_ragdolls", &CombatSandbox::_ragdolls)
      .Field("_dropHeight", &CombatSandbox::_dropHeight)
      .Field("_throwForce", &CombatSandbox::_throwForce)
      .Field("_rocket", &CombatSandbox::_rocket)
      .Field("_launcher", &CombatSandbox::_launcher)
      .Field("_tank", &CombatSandbox::_tank)
      .Field("_tankSpeed", &CombatSandbox::_tankSpeed)
      .Field("_tankLane", &CombatSandbox::_tankLane)
      .Field("_onTankHit", &CombatSandbox::_onTankHit)
      .Field("_onCameraShake", &CombatSandbox::_onCameraShake)
      .Field("_script", &CombatSandbox::_script);
}

void CombatSandbox::Awake() { LevelParent::Set(_level ? &_level->GetTransform() : nullptr); }

void CombatSandbox::OnEnable() {
  if (_onCameraShake != nullptr) _onCameraShake->Subscribe(this, &CombatSandbox::LogCameraShake);
}

void CombatSandbox::OnDisable() {
  if (_onCameraShake != nullptr) _onCameraShake->Unsubscribe(this, &CombatSandbox::LogCameraShake);
}

void CombatSandbox::Update() {
  if (engine::Input::PointerDown()) {
    // Nothing sets this back to true, so the first click or key ends the script for good and
    // leaves its remaining steps unplayed.
    scripted_ = false;
    Click(engine::Input::PointerPosition());
  }
  if (engine::Input::GetKeyDown(engine::Key::Space)) {
    scripted_ = false;
    RaiseTankHit();
  }
  if (scripted_) RunScript();
  DriveTank();
}

void CombatSandbox::RunScript() {
  // The clock runs only while the script plays. Steps must be in time order, as one not yet due
  // holds back those after it; all that are due run in the same frame.
  clock_ += engine::Time::DeltaTime();
  while (nextStep_ < _script.size() && _script[nextStep_].time <= clock_) Run(_script[nextStep_++]);
}

void CombatSandbox::Run(const SandboxStep& step) {
  const engine::Transform* target = step.target.Get();
  // RunScript has already moved past this step, so one whose target is gone is skipped, not
  // retried.
  if (target == nullptr && step.action != SandboxAction::Hit) return;
  switch (step.action) {
    case SandboxAction::Shoot:
      Shoot(target->Position());
      break;
    case SandboxAction::Drop:
      Drop(target->Position());
      break;
    case SandboxAction::Fire:
      Fire(target->Position());
      break;
    case SandboxAction::Hit:
      RaiseTankHit();
      break;
  }
}

void CombatSandbox::RaiseTankHit() {
  if (_onTankHit != nullptr) _onTankHit->Invoke();
}

void CombatSandbox::Shoot(const engine::Vec3& worldPoint) {
  if (const engine::Camera* camera = engine::Camera::Main()) {
    // Going through the screen means the ray may strike something nearer the camera than the
    // target, just as a real click would.
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPoint);
    Click({screen.x, screen.y});
  }
}

void CombatSandbox::Click(const engine::Vec2& screenPoint) {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  engine::RaycastHit hit;
  // The mask is inverted, so `_layerMask` names the layers the ray passes through: with only bit 2
  // set, every layer except 2 can be struck.
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, engine::LayerMask{~_layerMask.value},
                                engine::QueryTriggerInteraction::Ignore)) {
    return;
  }
  if (_impact != nullptr) {
    engine::Instantiate(*_impact, hit.point, engine::LookRotation(-ray.direction), LevelParent::Get());
  }
  if (auto* explosive = hit.collider->Owner().GetComponentInParent<ExplosiveObject>()) {
    Strike(*explosive);
  } else {
    Drop(hit.point);
  }
}

void CombatSandbox::Strike(ExplosiveObject& explosive) {
  for (engine::MeshRenderer* renderer : explosive.Owner().GetComponentsInChildren<engine::MeshRenderer>()) {
    // Each renderer flashes in its own routine, tied to the struck object and started before the
    // hit is dealt.
    engine::Scheduler::Start(PropertyBlockChanger::DoHitAnimation(*renderer), explosive.Owner());
  }
  // As a bullet does: one hit at the struck object's position.
  explosive.Explode(explosive.GetTransform().Position());
}

void CombatSandbox::Drop(const engine::Vec3& point) {
  if (_ragdolls.empty()) return;
  // Templates are taken in turn: with three, the drops use 0, 1, 2, 0 and so on. The index moves
  // on before the null check, so an empty entry costs one drop and does not block the rest.
  const engine::Template* ragdoll = _ragdolls[nextRagdoll_++ % _ragdolls.size()];
  if (ragdoll == nullptr) return;
  const engine::Vec3 start = point + engine::Directions::Up * _dropHeight;
  // Tipped backwards, facing anywhere: a body blown off its feet, not one standing on them.
  const engine::Quat facing =
      engine::EulerRotation({engine::Random::Range(-75.0f, -45.0f), engine::Random::Range(0.0f, 360.0f), 0.0f});
  engine::SceneObject& body = engine::Instantiate(*ragdoll, start, facing, LevelParent::Get());
  // Thrown up from the ground below it.
  if (auto* controller = body.GetComponent<RagdollController>()) {
    // The last argument is 2 more than the height at which the body starts above the point: a drop
    // height of 3 gives 5.
    controller->Throw(point, _throwForce, _dropHeight + kThrowRadius);
  }
}

void CombatSandbox::Fire(const engine::Vec3& target) {
  if (_rocket == nullptr || !_launcher) return;
  const engine::Vec3 from = _launcher->Position();
  engine::SceneObject& rocket =
      engine::Instantiate(*_rocket, from, engine::LookRotation(target - from), LevelParent::Get());
  if (auto* missile = rocket.GetComponent<Missile>()) missile->Move(target);
}

void CombatSandbox::DriveTank() {
  if (!_tank) return;
  engine::Vec3 position = _tank->Position();
  position.x += tankDirection_ * _tankSpeed * engine::Time::DeltaTime();
  // Clamping puts the tank back on the lane's edge as it turns, so the next frame moves it inwards
  // and does not find it outside and turn it again. In a lane from -10 to 10, 10.3 becomes 10 and
  // the direction -1. The lane's x must not exceed its y, as std::clamp requires.
  if (position.x > _tankLane.y || position.x < _tankLane.x) {
    position.x = std::clamp(position.x, _tankLane.x, _tankLane.y);
    tankDirection_ = -tankDirection_;
    _tank->SetRotation(engine::LookRotation(engine::Directions::Right * tankDirection_));
  }
  _tank->SetPosition(position);
}

void CombatSandbox::LogCameraShake(engine::Vec3 shake) {
  Systems::Utility::Log::Message("Camera shake: {0} s, strength {1}, vibrato {2}", "", 0, shake.x, shake.y, shake.z);
}

IRONCOURSE_TYPE(CombatSandbox, engine::Component);

}  // namespace Brenvik
