/*
 * Builds the crew's hops from tweens in the parent's space.
 */
#include "game/player/CrewMoves.h"

#include "engine/tween/Tweens.h"

namespace Brenvik::CrewMoves {

void HopInto(engine::Transform& transform, const engine::Vec3& end, float duration) {
  engine::Tweens::LocalJump(transform, end, kHopHeight, 1, duration).SetEase(engine::Ease::Linear);
  // Runs beside the hop, not after it: a 0.1 s hop lands before the turn ends.
  engine::Tweens::LocalRotate(transform, engine::Vec3(0.0f), kTurnDuration);
}

engine::Tween HopBy(engine::Transform& transform, const engine::Vec3& by, float duration) {
  // SetRelative makes `by` an offset: from local (1, 0, 0), a `by` of (0, 0, 2) lands at (1, 0,
  // 2).
  return engine::Tweens::LocalJump(transform, by, kHopHeight, 1, duration).SetRelative().SetEase(engine::Ease::Linear);
}

}  // namespace Brenvik::CrewMoves
