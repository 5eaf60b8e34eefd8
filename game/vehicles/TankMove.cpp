/*
 * Starts a path tween when woken and, when that completes, wakes the other startables on and below
 * this object with the same target. The tween's callbacks use this component, so it is killed when
 * the component is destroyed.
 */
#include "game/vehicles/TankMove.h"

#include "engine/core/Codec.h"
#include "engine/core/Enum.h"
#include "engine/scene/SceneCodecs.h"
#include "game/vehicles/VehiclePath.h"

namespace Brenvik {

void TankMove::Describe(engine::TypeBuilder<TankMove>& type) {
  type.Field("_vehicle", &TankMove::_vehicle)
      .Field("_waypoints", &TankMove::_waypoints)
      .Field("_duration", &TankMove::_duration)
      .Field("_ease", &TankMove::_ease)
      .Field("_lookAtDuration", &TankMove::_lookAtDuration);
}

void TankMove::OnDestroy() {
  _moveTween.Kill();
  _rotateTween.Kill();
}

void TankMove::Activate(engine::Transform& target) { Move(target); }

void TankMove::Move(engine::Transform& target) {
  if (_waypoints.empty() || !_vehicle) return;
  // Held as a Ref because the drive outlasts this call and the target may be gone on arrival.
  const engine::Ref<engine::Transform> aim(&target);
  _moveTween = VehiclePath::Drive(GetTransform(), _waypoints, _duration, _ease, _lookAtDuration, *_vehicle)
                   .OnUpdate([this] {
                     // Ends the drive from within its own update once the body is gone, so nothing
                     // is woken afterwards.
                     if (_vehicle) return;
                     _rotateTween.Kill();
                     _moveTween.Kill();
                   })
                   .OnComplete([this, aim] { OnComplete(aim); });
}

void TankMove::OnComplete(const engine::Ref<engine::Transform>& target) {
  // This component is left out of the wake-up, or its Activate would start the drive again.
  if (target) VehiclePath::ActivateAll(Owner(), *this, *target);
}

IRONCOURSE_TYPE(TankMove, engine::Component);

}  // namespace Brenvik
