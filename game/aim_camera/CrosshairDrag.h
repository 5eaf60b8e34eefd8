#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace Brenvik {

// Where a drag step of `delta` pixels takes a crosshair at `position` on a view of `pixels`: the
// step is taken whole while the crosshair stays strictly inside the view, and dropped whole
// otherwise (a crosshair is never clamped to the edge).
std::optional<engine::Vec3> DragStep(const engine::Vec3& position, const engine::Vec2& delta,
                                     const engine::Vec2& pixels);

}  // namespace Brenvik
