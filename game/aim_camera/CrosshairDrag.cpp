/*
 * Adds a drag to a position and yields the sum, or nothing.
 */
#include "game/aim_camera/CrosshairDrag.h"

namespace Brenvik {

std::optional<engine::Vec3> DragStep(const engine::Vec3& position, const engine::Vec2& delta,
                                     const engine::Vec2& pixels) {
  const engine::Vec3 candidate = position + engine::Vec3(delta, 0.0f);
  // At x 95 on a view 100 wide, a delta of 5 lands on 100 and is refused.
  const bool inside = candidate.x > 0.0f && candidate.x < pixels.x && candidate.y > 0.0f && candidate.y < pixels.y;
  return inside ? std::optional(candidate) : std::nullopt;
}

}  // namespace Brenvik
