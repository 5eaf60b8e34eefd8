#pragma once

#include "engine/core/Math.h"

namespace engine {

// The rotation whose X axis lies along `xAxis` and whose Y axis is `yHint` made perpendicular to
// it (Z completes the frame). Degenerate hints fall back to any perpendicular axis.
Quat FrameFromAxes(const Vec3& xAxis, const Vec3& yHint);
// Some unit vector perpendicular to `direction`.
Vec3 AnyPerpendicular(const Vec3& direction);

}  // namespace engine
