#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Soldier.h"
#include "game/enemies/SoldierDie.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

// A car that brings soldiers: woken by its platform it drives its path, stopping at every
// waypoint for a volley of its passengers (who are kept quiet while it drives); at the end of the
// path they start shooting. When one of them dies the car turns and drives off to its exit point.
// A driver killed on the way stops the car where it is and lets the passengers shoot.
class CarMove final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<CarMove>& type);

  void Awake() override;
  void OnDestroy() override;

  void Activate(engine::Transform& target) override;
  void Move(engine::Transform& target);
  // Ends the drive and any pending waypoint stop (the car blew up).
  void StopMove();
  // Drives off to the exit point; heard from every passenger's death.
  void Leave();

 private:
  void OnUpdate(const engine::Ref<engine::Transform>& target);
  void OnWaypoint(int index, const engine::Ref<engine::Transform>& target);
  void OnComplete(const engine::Ref<engine::Transform>& target);
  engine::Routine StopAtWaypoint(engine::Ref<engine::Transform> target);
  void LayTyreTracks() const;
  void DriveToExit();
  void SetPassengersClimbing(bool climbing) const;
  std::vector<SoldierDie*> PassengerDeaths() const;
  // Only a driver that was there and is gone counts: a car without one drives on.
  bool DriverGone() const { return _driver.WasSet() && !_driver; }

  std::vector<engine::Ref<Soldier>> _soldiers;
  engine::Ref<engine::SceneObject> _vehicle;
  std::vector<engine::Ref<engine::Transform>> _waypoints;
  engine::Ref<engine::Transform> _exitPoint;
  engine::Ref<engine::SceneObject> _driver;
  std::vector<engine::Ref<engine::Transform>> _tiresPos;
  const engine::Template* _tyreTrack = nullptr;
  float _duration = 0.0f;
  float _timeBetweenWaypoints = 0.0f;
  engine::Ease _ease = engine::Ease::Linear;
  float _lookAtDuration = 0.0f;

  engine::Tween _moveTween;
  engine::Tween _rotateTween;
  engine::RoutineHandle _waiting;
};

}  // namespace Brenvik
