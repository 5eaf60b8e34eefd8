/*
 * The wobble is a chain: each position tween's completion calls NextMove, which draws a direction
 * and starts the next move and a tilt of the same length. Targets are measured from the rest
 * position saved by StartMove, so the offsets do not add up over time. Stopping means killing the
 * move, because the chain hangs on its completion.
 */
#include "game/helicopters/HelicopterRandomMove.h"

#include <array>

#include "engine/core/Codec.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

const std::array<engine::Vec3, 4> kDirections{engine::Vec3(-1, 0, 0), engine::Vec3(0, 0, 1), engine::Vec3(1, 0, 0),
                                              engine::Vec3(0, 0, -1)};

}  // namespace

void HelicopterRandomMove::Describe(engine::TypeBuilder<HelicopterRandomMove>& type) {
  type.Field("_content", &HelicopterRandomMove::_content)
      .Field("_moveDistance", &HelicopterRandomMove::_moveDistance)
      .Field("_moveDuration", &HelicopterRandomMove::_moveDuration)
      .Field("_rotationAngle", &HelicopterRandomMove::_rotationAngle)
      .Method("StartMove", &HelicopterRandomMove::StartMove)
      .Method("StopMove", &HelicopterRandomMove::StopMove);
}

void HelicopterRandomMove::OnDestroy() {
  _move.Kill();
  tilt_.Kill();
}

void HelicopterRandomMove::StartMove() {
  if (!_content) return;
  // Read before the kills, which would end the very activity it asks about.
  const bool running = _move.IsActive();
  _move.Kill();
  tilt_.Kill();
  // A restart keeps the rest pose of the first start, not a pose taken mid-drift.
  if (!running) {
    _starPos = _content->LocalPosition();
    _startRotation = _content->LocalEulerAngles();
  }
  NextMove();
}

void HelicopterRandomMove::NextMove() {
  if (!_content) return;
  const engine::Vec3 direction = NextDirection();
  // The target is an offset from rest, not a step from here: with a distance of 2, left then right
  // goes from -2 to 2, so 4 units in one `_moveDuration`.
  _move = engine::Tweens::LocalMove(*_content, _starPos + direction * _moveDistance, _moveDuration)
              .SetEase(engine::Ease::InCubic)
              .OnComplete([this] { NextMove(); });
  tilt_ = engine::Tweens::LocalRotate(*_content, direction * _rotationAngle, _moveDuration);
}

engine::Vec3 HelicopterRandomMove::NextDirection() {
  engine::Vec3 direction = _prevDir;
  // Draws again until the direction differs from the last. `_prevDir` starts as zero, which
  // matches none of the four, so the first draw is taken at once.
  while (direction == _prevDir)
    direction = kDirections[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kDirections.size())))];
  _prevDir = direction;
  return direction;
}

void HelicopterRandomMove::StopMove() {
  _move.Kill();
  tilt_.Kill();
  // Only the tilt eases back to rest; the model stays where its drift was cut off.
  if (_content) tilt_ = engine::Tweens::LocalRotate(*_content, _startRotation, _moveDuration);
}

IRONCOURSE_TYPE(HelicopterRandomMove, engine::Component);

}  // namespace Brenvik
