#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/player/SideMovementController.h"

namespace Brenvik {

// Sideways steering: the steering slider's value turns the tank by that many degrees about the
// vertical, so its drive drifts sideways, within world x bounds; a lifted finger or a reached
// bound turns it straight again and sets the slider back to 0.
class SideMove final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SideMove>& type);

  void Awake() override;
  void OnDestroy() override;

  void MoveContinuously(float value);
  void Reset();

 private:
  engine::Routine CheckPos(float value);
  bool AtBound(float value) const;

  SideMovementController* _sideMovementController = nullptr;
  // Seconds of the turn towards the slider's angle.
  float _rotationSpeed = 0.0f;
  // Seconds of the turn back to straight ahead.
  float _rotationTime = 0.0f;
  // x: the lowest, y: the highest world x the tank may steer to.
  engine::Vec2 _boundaries{0.0f};

  engine::Tween _rotate;
  engine::RoutineHandle _checkPos;
};

}  // namespace Brenvik
