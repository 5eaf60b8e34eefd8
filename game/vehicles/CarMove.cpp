/*
 * Drives a car along its waypoints with one movement tween and answers that tween's callbacks:
 * updates check that the driver and the vehicle still exist, waypoints after index 0 start a timed
 * stop, and the end hands over to shooting. A passenger's death replaces the path with a turn and
 * a straight run to the exit. These steps share the movement tween, the turn tween and the waiting
 * routine, so a new stop or the run to the exit first kills what it replaces.
 */
#include "game/vehicles/CarMove.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Enum.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/SoldierDie.h"
#include "game/vehicles/VehiclePath.h"

namespace Brenvik {
namespace {

constexpr float kVolleyDelay = 0.2f;
constexpr float kLeaveDelay = 0.1f;
constexpr float kTurnSeconds = 1.0f;
constexpr float kExitSeconds = 2.0f;

}  // namespace

void CarMove::Describe(engine::TypeBuilder<CarMove>& type) {
  type.Field("_soldiers", &CarMove::_soldiers)
      .Field("_vehicle", &CarMove::_vehicle)
      .Field("_waypoints", &CarMove::_waypoints)
      .Field("_exitPoint", &CarMove::_exitPoint)
      .Field("_driver", &CarMove::_driver)
      .Field("_tiresPos", &CarMove::_tiresPos)
      .Field("_tyreTrack", &CarMove::_tyreTrack)
      .Field("_duration", &CarMove::_duration)
      .Field("_timeBetweenWaypoints", &CarMove::_timeBetweenWaypoints)
      .Field("_ease", &CarMove::_ease)
      .Field("_lookAtDuration", &CarMove::_lookAtDuration);
}

void CarMove::Awake() {
  for (SoldierDie* death : PassengerDeaths())
    death->onDestroy.AddListener(engine::Callback<>::Of(this, &CarMove::Leave));
}

void CarMove::OnDestroy() {
  // Passengers may outlive the car (thrown clear, or dying a frame later): they must not call a
  // car that is gone.
  for (SoldierDie* death : PassengerDeaths()) {
    // Must name the same object and method as the listener added in Awake; soldiers already gone
    // are left out of the list.
    death->onDestroy.RemoveListener(engine::Callback<>::Of(this, &CarMove::Leave));
  }
  _moveTween.Kill();
  _rotateTween.Kill();
}

std::vector<SoldierDie*> CarMove::PassengerDeaths() const {
  std::vector<SoldierDie*> deaths;
  for (const engine::Ref<Soldier>& soldier : _soldiers) {
    if (auto* death = soldier ? soldier->GetComponent<SoldierDie>() : nullptr) deaths.push_back(death);
  }
  return deaths;
}

void CarMove::Activate(engine::Transform& target) { Move(target); }

void CarMove::Move(engine::Transform& target) {
  if (_waypoints.empty() || !_vehicle) return;
  SetPassengersClimbing(true);
  // Held as a Ref because the callbacks outlive this call: a target destroyed during the drive
  // then reads as unset in OnComplete.
  const engine::Ref<engine::Transform> aim(&target);
  _moveTween = VehiclePath::Drive(GetTransform(), _waypoints, _duration, _ease, _lookAtDuration, *_vehicle)
                   .OnUpdate([this, aim] { OnUpdate(aim); })
                   .OnWaypoint([this, aim](int index) { OnWaypoint(index, aim); })
                   .OnComplete([this, aim] { OnComplete(aim); });
}

void CarMove::OnUpdate(const engine::Ref<engine::Transform>& target) {
  if (DriverGone()) {
    _rotateTween.Kill();
    _moveTween.Kill();
    // The killed path will not reach its end, so the ending is run by hand to let the passengers
    // shoot.
    OnComplete(target);
    return;
  }
  if (_vehicle) return;
  _rotateTween.Kill();
  _moveTween.Kill();
}

void CarMove::OnWaypoint(int index, const engine::Ref<engine::Transform>& target) {
  if (index == 0) return;
  // Drops a stop still waiting from the waypoint before; otherwise its final Play() could cut the
  // new stop short.
  _waiting.Kill();
  LayTyreTracks();
  _waiting = engine::Scheduler::Start(StopAtWaypoint(target), *this);
}

engine::Routine CarMove::StopAtWaypoint(engine::Ref<engine::Transform> target) {
  co_await engine::WaitForSeconds(kVolleyDelay);
  // The car rolls on for 0.2 s past the waypoint before it halts; with _timeBetweenWaypoints at 2,
  // it drives on about 2.2 s after reaching it.
  _moveTween.Pause();
  for (const engine::Ref<Soldier>& soldier : _soldiers) {
    if (soldier) soldier->Fire(target.Get());
  }
  co_await engine::WaitForSeconds(_timeBetweenWaypoints);
  _moveTween.Play();
}

void CarMove::LayTyreTracks() const {
  if (_tyreTrack == nullptr) return;
  for (const engine::Ref<engine::Transform>& tyre : _tiresPos) {
    if (tyre) engine::Instantiate(*_tyreTrack, tyre->Position(), tyre->Rotation(), GetTransform().Parent());
  }
}

void CarMove::OnComplete(const engine::Ref<engine::Transform>& target) {
  // Comes before the target check so that passengers stop climbing even when there is nothing left
  // to shoot at.
  SetPassengersClimbing(false);
  if (!target) return;
  VehiclePath::ActivateAll(Owner(), *this, *target);
  for (const engine::Ref<Soldier>& soldier : _soldiers) {
    if (soldier) soldier->StartShooting(target.Get());
  }
}

void CarMove::StopMove() {
  _moveTween.Kill();
  // Without this a pending stop would still order its volley.
  _waiting.Kill();
}

void CarMove::Leave() {
  _moveTween.Kill();
  if (!_vehicle || DriverGone()) return;
  // Tied to the car, and the car is looked at again: it may have blown up in the meantime.
  engine::Scheduler::CallDelayed(
      kLeaveDelay, [this] { DriveToExit(); }, *this);
}

void CarMove::DriveToExit() {
  if (!_vehicle || DriverGone() || !_exitPoint) return;
  const engine::Vec3 exit = _exitPoint->Position();
  // Two passengers dying together schedule this twice; each run replaces the tweens of the one
  // before, so only the last pair moves the car.
  _rotateTween.Kill();
  _rotateTween = engine::Tweens::LookAt(GetTransform(), exit, kTurnSeconds).SetLink(*_vehicle).OnUpdate([this] {
    if (_vehicle) return;
    _rotateTween.Kill();
    _moveTween.Kill();
  });
  _moveTween.Kill();
  _moveTween = engine::Tweens::Move(GetTransform(), exit, kExitSeconds).SetLink(*_vehicle);
}

void CarMove::SetPassengersClimbing(bool climbing) const {
  for (const engine::Ref<Soldier>& soldier : _soldiers) {
    if (soldier) soldier->SetIsClimbing(climbing);
  }
}

IRONCOURSE_TYPE(CarMove, engine::Component);

}  // namespace Brenvik
