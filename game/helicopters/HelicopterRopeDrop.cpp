/*
 * SetupRope starts two routines: DrawRope redraws the line each frame, while Lower waits, moves
 * the soldier to the door and leads on to Slide. The end of the slide or the soldier's `onDestroy`
 * calls ClearRope, which stops the drawing and hands the rope to ReelIn, and its completion calls
 * Leave. `_ropeReleased`, `ropeCleared_` and `shotDown_` record how far this has come, and
 * ReleaseSoldier picks the soldier's fate from them when the drop is destroyed.
 */
#include "game/helicopters/HelicopterRopeDrop.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/Soldier.h"

namespace Brenvik {
namespace {

constexpr float kRopeWidth = 0.05f;
constexpr float kStepOutWait = 1.0f;
constexpr float kStepOutDuration = 0.4f;
constexpr float kStepOutDown = 0.5f;
constexpr float kStepOutSide = 0.4f;
constexpr float kHandsAboveFeet = 0.5f;
constexpr float kReelDuration = 0.5f;

// Destroyed, or under something that is (the level going).
bool IsGoing(const engine::SceneObject& object) {
  for (const engine::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at->IsDestroying()) return true;
  }
  return false;
}

}  // namespace

void HelicopterRopeDrop::Describe(engine::TypeBuilder<HelicopterRopeDrop>& type) {
  type.Field("_material", &HelicopterRopeDrop::_material)
      .Field("_climbDuration", &HelicopterRopeDrop::_climbDuration)
      .Field("_soldier", &HelicopterRopeDrop::_soldier)
      .Field("_rightSide", &HelicopterRopeDrop::_rightSide)
      .RequiredField("_ropePosition0", &HelicopterRopeDrop::_ropePosition0)
      .RequiredField("_ropePosition1", &HelicopterRopeDrop::_ropePosition1);
}

void HelicopterRopeDrop::Awake() { _helicopterLeave = GetComponent<HelicopterLeave>(); }

void HelicopterRopeDrop::OnDestroy() {
  _soldierMove.Kill();
  _ropeMove.Kill();
  // Unhooked before ReleaseSoldier, which may call Die: a death announced from there must not run
  // ClearRope on a drop that is being torn down.
  if (heardSoldier_)
    heardSoldier_->onDestroy.RemoveListener(engine::Callback<>::Of(this, &HelicopterRopeDrop::ClearRope));
  if (_soldier) ReleaseSoldier();
  // The line lives on an object of its own, so it has to be destroyed explicitly.
  if (_ropeParent) engine::Destroy(_ropeParent.Get());
}

void HelicopterRopeDrop::ReleaseSoldier() {
  if (IsGoing(*_soldier)) return;
  // Still in the cabin of a helicopter shot down: he goes down with it.
  if (!_ropeReleased) {
    SoldierDie* death = SoldierDeath();
    if (shotDown_ && death != nullptr) death->Die(_soldier->GetTransform().Position());
    return;
  }
  auto* body = _soldier->GetComponent<engine::Rigidbody>();
  if (body == nullptr) return;
  // Still on the rope: riders are kinematic, so he must become dynamic to fall.
  if (!ropeCleared_) body->SetIsKinematic(false);
  // Gravity comes on for a landed soldier too; only the kinematic switch depends on whether the
  // rope was cleared.
  body->SetUseGravity(true);
}

SoldierDie* HelicopterRopeDrop::SoldierDeath() const {
  return _soldier ? _soldier->GetComponent<SoldierDie>() : nullptr;
}

void HelicopterRopeDrop::SetupRope(engine::Transform& target) {
  if (_ropeReleased || !_soldier || target.Owner().IsDestroying()) return;
  // Not reset anywhere, so a second wake throws no second rope. It also marks the soldier as out
  // of the cabin's care for ReleaseSoldier.
  _ropeReleased = true;
  _ropePosition0->SetActive(true);
  _ropePosition1->SetActive(true);
  if (!_ropeParent) {
    _ropeParent = engine::Ref<engine::SceneObject>(&engine::SceneObject::Create("rope"));
    auto& line = _ropeParent->AddComponent<engine::LineRenderer>();
    line.SetPositionCount(3);
    line.SetStartWidth(kRopeWidth);
    line.SetEndWidth(kRopeWidth);
    line.SetSharedMaterial(_material);
    line.SetTextureMode(engine::LineTextureMode::Tile);
    _rope = engine::Ref<engine::LineRenderer>(&line);
  }
  heardSoldier_ = engine::Ref<SoldierDie>(SoldierDeath());
  if (heardSoldier_) heardSoldier_->onDestroy.AddListener(engine::Callback<>::Of(this, &HelicopterRopeDrop::ClearRope));
  // DrawRope uses both rope ends and the soldier each frame without testing them, so the routine
  // is tied to all of them.
  _move = engine::Scheduler::Start(DrawRope(), {*this, _ropePosition0, _ropePosition1, _soldier});
  // Tied to the tank as well as to this drop: a tank gone stops the lowering, and so does a drop
  // gone with its helicopter.
  lowering_ = engine::Scheduler::Start(Lower(engine::Ref<engine::Transform>(&target)), {target.Owner(), *this});
}

engine::Routine HelicopterRopeDrop::DrawRope() {
  while (true) {
    if (_rope) {
      _rope->SetPosition(0, _ropePosition0->GetTransform().Position());
      _rope->SetPosition(1, _soldier->GetTransform().Position() + kHandsAboveFeet * engine::Directions::Up);
      _rope->SetPosition(2, _ropePosition1->GetTransform().Position());
    }
    co_await engine::NextFrame();
  }
}

engine::Routine HelicopterRopeDrop::Lower(engine::Ref<engine::Transform> target) {
  if (auto* soldier = _soldier->GetComponent<Soldier>()) soldier->SetIsClimbing(true);
  co_await engine::WaitForSeconds(kStepOutWait);
  // Tested again after the wait, since this routine is tied to the tank and the drop but not to
  // the soldier or the rope's end.
  if (!_soldier || !_ropePosition0) co_return;
  engine::Transform& soldier = _soldier->GetTransform();
  const engine::Transform& body = GetTransform();
  soldier.SetForward(_rightSide ? -body.Right() : body.Right());
  // He becomes a sibling of this object, so its later climb or removal does not take him along.
  soldier.SetParent(body.Parent(), true);
  const engine::Transform& top = _ropePosition0->GetTransform();
  const float k = _rightSide ? -1.0f : 1.0f;
  // On the right side k is -1, so the last term turns into 0.4 along the top's right; on the other
  // side it is 0.4 the opposite way. Both doors lie 0.5 lower in world space.
  const engine::Vec3 door = top.Position() - kStepOutDown * engine::Directions::Up - kStepOutSide * k * top.Right();
  _soldierMove = engine::Tweens::Move(soldier, door, kStepOutDuration).OnComplete([this, target] { Slide(target); });
}

void HelicopterRopeDrop::Slide(const engine::Ref<engine::Transform>& target) {
  if (!_soldier || !_ropePosition1) return;
  _soldierMove =
      engine::Tweens::Move(_soldier->GetTransform(), _ropePosition1->GetTransform().Position(), _climbDuration)
          .OnComplete([this] { ClearRope(); });
  // Given the same duration as the slide tween, so his climbing and his movement cover the same
  // time.
  if (auto* soldier = _soldier->GetComponent<Soldier>()) soldier->StartClimbing(_climbDuration, target.Get());
}

void HelicopterRopeDrop::ClearRope() {
  if (ropeCleared_) return;
  ropeCleared_ = true;
  if (heardSoldier_)
    heardSoldier_->onDestroy.RemoveListener(engine::Callback<>::Of(this, &HelicopterRopeDrop::ClearRope));
  _move.Kill();
  // At a death in mid-slide this tween is still running and would go on moving him.
  _soldierMove.Kill();
  if (!_rope) return;
  // Made kinematic so that physics does not work against the reel tween that now moves it.
  if (auto* body = _ropePosition1->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  // The middle point was the soldier's hands; from here the line runs straight from top to end, as
  // points 0 and 1.
  _rope->SetPositionCount(2);
  ReelIn();
}

void HelicopterRopeDrop::ReelIn() {
  _ropeMove.Kill();
  _ropeMove =
      engine::Tweens::Move(_ropePosition1->GetTransform(), _ropePosition0->GetTransform().Position(), kReelDuration)
          .SetLink(Owner())
          .OnUpdate([this] {
            // The rope can be removed during the reel. Killing the tween here means that its
            // completion does not report this rope as in.
            if (!_rope || !_ropePosition0 || !_ropePosition1) {
              _ropeMove.Kill();
              return;
            }
            // DrawRope has been stopped by now, so the reel has to update the line itself.
            _rope->SetPosition(0, _ropePosition0->GetTransform().Position());
            _rope->SetPosition(1, _ropePosition1->GetTransform().Position());
          })
          .OnComplete([this] {
            if (_helicopterLeave) _helicopterLeave->Leave();
          });
}

void HelicopterRopeDrop::DestroyRope() {
  shotDown_ = true;
  _move.Kill();
  if (_ropeParent) engine::Destroy(_ropeParent.Get());
  // Emptied by hand so that ClearRope and a running reel see at once that there is no rope,
  // without relying on when the object really goes.
  _rope = {};
}

IRONCOURSE_TYPE(HelicopterRopeDrop, engine::Component);

}  // namespace Brenvik
