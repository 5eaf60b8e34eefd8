#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Brenvik {

// The hovering wobble of a helicopter's model: it drifts `_moveDistance` left, forward, right or
// back (never the same way twice running) with a matching tilt, move after move, until stopped.
//
// The drift is an offset from where the model sat in its parent when the wobble started, so the
// model goes along when the helicopter itself moves (its departure, its fall). A second start
// replaces the running chain of moves.
class HelicopterRandomMove final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<HelicopterRandomMove>& type);

  void OnDestroy() override;

  void StartMove();
  void StopMove();

 private:
  void NextMove();
  engine::Vec3 NextDirection();

  engine::Ref<engine::Transform> _content;
  float _moveDistance = 0.0f;
  float _moveDuration = 0.0f;
  float _rotationAngle = 0.0f;

  engine::Vec3 _starPos{0.0f};
  engine::Vec3 _startRotation{0.0f};
  engine::Tween _move;
  engine::Tween tilt_;
  engine::Vec3 _prevDir{0.0f};
};

}  // namespace Brenvik
