/*
 * Runs a drill from one clock: once the start delay has passed it wakes the squads' children at
 * the target, and it works through the scripted shots in list order. Scripted shots and pointer
 * clicks meet in Shoot, which makes the impact effect and deals the damage, so both treat a
 * soldier alike. Awake hands the level transform to LevelParent, from which Shoot later takes the
 * parent for its impacts.
 */
#include "game/enemies/SquadDrill.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/IStartable.h"
#include "game/level/IStartableTransform.h"
#include "game/level/LevelParent.h"

namespace Brenvik {
namespace {

constexpr float kRayLength = 200.0f;
// Bullets strike a soldier's chest.
constexpr float kChestHeight = 1.3f;

}  // namespace

void DrillShot::Describe(engine::TypeBuilder<DrillShot>& type) {
  type.Field("time", &DrillShot::time).RequiredField("target", &DrillShot::target).Field("hits", &DrillShot::hits);
}

void SquadDrill::Describe(engine::TypeBuilder<SquadDrill>& type) {
  type.Field("_level", &SquadDrill::_level)
      .RequiredField("_target", &SquadDrill::_target)
      .RequiredField("_squads", &SquadDrill::_squads)
      .Field("_startDelay", &SquadDrill::_startDelay)
      .Field("_shots", &SquadDrill::_shots)
      .Field("_impact", &SquadDrill::_impact)
      .Field("_clickMask", &SquadDrill::_clickMask);
}

void SquadDrill::Awake() { LevelParent::Set(_level.Get()); }

void SquadDrill::Update() {
  clock_ += engine::Time::DeltaTime();
  // Waking comes before the shots, so a shot due in the same frame finds its soldier already told
  // to attack.
  if (!woken_ && clock_ >= _startDelay) WakeSquads();
  // The list must be in time order, as the first shot not yet due holds back those after it: with
  // times 1, 5 and 3 the third is fired at 5, right after the second.
  while (nextShot_ < _shots.size() && _shots[nextShot_].time <= clock_) {
    const DrillShot& shot = _shots[nextShot_++];
    if (shot.target) Shoot(shot.target->Owner(), shot.hits);
  }
  if (engine::Input::PointerDown()) Click();
}

void SquadDrill::WakeSquads() {
  // Set before the target check, so without a target the squads are not tried again each frame.
  woken_ = true;
  if (!_target) return;
  for (const engine::Ref<engine::SceneObject>& squad : _squads) {
    if (!squad) continue;
    for (std::size_t i = 0; i < squad->ChildCount(); ++i) Wake(squad->Child(i));
  }
}

// Soldiers show their bars and run or shoot, as a platform wakes them; anything else is a prop
// or a part that wakes whatever startables it holds, as a vehicle wakes its hierarchy.
void SquadDrill::Wake(engine::SceneObject& member) {
  engine::Transform& target = *_target;
  if (auto* soldier = member.GetComponent<SoldierDie>()) {
    soldier->ActivateHealthBar();
    soldier->Attack(target);
    return;
  }
  for (IStartableTransform* startable : member.GetComponentsInChildren<IStartableTransform>()) {
    startable->Activate(target);
  }
  for (IStartable* startable : member.GetComponentsInChildren<IStartable>()) startable->Activate();
}

void SquadDrill::Shoot(engine::SceneObject& soldier, int hits) {
  auto* die = soldier.GetComponent<SoldierDie>();
  // A dead soldier gets neither an impact nor damage, so late shots and clicks on a body do
  // nothing.
  if (die == nullptr || die->IsDead()) return;
  const engine::Transform& at = soldier.GetTransform();
  if (_impact != nullptr) {
    engine::Instantiate(*_impact, at.Position() + engine::Directions::Up * kChestHeight, at.Rotation(),
                        LevelParent::Get());
  }
  for (int i = 0; i < hits; ++i) die->TakeDamage(GetTransform());
}

void SquadDrill::Click() {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  const engine::Vec2 pointer = engine::Input::PointerPosition();
  const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, _clickMask,
                                engine::QueryTriggerInteraction::Ignore)) {
    return;
  }
  // The struck collider may belong to a part below the soldier, so the search goes up the parents,
  // and Shoot is given the object that holds the SoldierDie.
  if (auto* die = hit.collider->Owner().GetComponentInParent<SoldierDie>()) Shoot(die->Owner(), 1);
}

IRONCOURSE_TYPE(SquadDrill, engine::Component);

}  // namespace Brenvik
