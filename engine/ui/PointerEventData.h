#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace engine::ui {

// What a pointer handler hears about the finger (or the mouse), in screen pixels from the
// lower-left corner.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.0f};
  // Drag events: the movement since the previous drag event (the first one: since the pointer
  // went down), so a drag's deltas add up to the whole movement. Other events: the movement
  // since the pointer's previous event.
  Vec2 delta{0.0f};
  Vec2 pressPosition{0.0f};
  // The object of the topmost ray-cast target under the pointer (valid during the call), or null.
  SceneObject* hitObject = nullptr;
  bool dragging = false;
};

}  // namespace engine::ui
