#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace Brenvik::Systems::UI {

// How a screen opens and closes. The four slides move its content in from beyond a screen edge;
// Dissolve and Scale park the content far to the left while closed and fade it (a canvas group's
// alpha) or scale it; Fade switches at once, without a tween.
enum class ScreenTransition {
  FromLeft = 0,
  FromRight = 1,
  FromBottom = 2,
  FromTop = 3,
  Dissolve = 4,
  Scale = 5,
  Fade = 6
};
IRONCOURSE_ENUM(ScreenTransition, FromLeft, FromRight, FromBottom, FromTop, Dissolve, Scale, Fade)

// How far left Dissolve, Scale and Fade park a closed screen's content, at least.
inline constexpr float kParkingDistance = 3048.0f;

// The local position of a closed screen's content, for a screen rectangle of `screenSize` on a
// root canvas `canvasWidth` wide (both in canvas units): one unit beyond the edge for slides, and
// beyond the whole canvas for the others however wide the window is. A value outside the
// enumeration closes at the open position, (0, 0, 0).
engine::Vec3 ClosedPosition(ScreenTransition transition, const engine::Vec2& screenSize, float canvasWidth);

}  // namespace Brenvik::Systems::UI
