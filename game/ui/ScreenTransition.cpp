/*
 * Works out where a screen's content rests while closed, from the transition, screen size and
 * canvas width.
 */
#include "game/ui/ScreenTransition.h"

#include <algorithm>

namespace Brenvik::Systems::UI {

engine::Vec3 ClosedPosition(ScreenTransition transition, const engine::Vec2& screenSize, float canvasWidth) {
  switch (transition) {
    case ScreenTransition::FromLeft:
      // A screen 1080 wide gives x = -1081.
      return {-(screenSize.x + 1.0f), 0.0f, 0.0f};
    case ScreenTransition::FromRight:
      return {screenSize.x + 1.0f, 0.0f, 0.0f};
    case ScreenTransition::FromBottom:
      return {0.0f, -(screenSize.y + 1.0f), 0.0f};
    case ScreenTransition::FromTop:
      return {0.0f, screenSize.y + 1.0f, 0.0f};
    case ScreenTransition::Dissolve:
    case ScreenTransition::Scale:
    case ScreenTransition::Fade:
      // A canvas 1920 wide parks at -3048, the minimum; one 4000 wide parks at -4001.
      return {-std::max(kParkingDistance, canvasWidth + 1.0f), 0.0f, 0.0f};
  }
  return engine::Vec3(0.0f);
}

}  // namespace Brenvik::Systems::UI
