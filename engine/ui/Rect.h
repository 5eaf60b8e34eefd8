#pragma once

#include "engine/core/Math.h"

namespace engine::ui {

// An axis-aligned rectangle: its lower-left corner and its size (y up).
struct Rect {
  Vec2 position{0.0f};
  Vec2 size{0.0f};

  Vec2 Min() const { return position; }
  Vec2 Max() const { return position + size; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  // The point at `fraction` of the rectangle: (0, 0) its lower-left corner, (1, 1) its upper right.
  Vec2 PointAt(const Vec2& fraction) const { return position + size * fraction; }
  // Edges included.
  bool Contains(const Vec2& point) const {
    return point.x >= position.x && point.y >= position.y && point.x <= position.x + size.x &&
           point.y <= position.y + size.y;
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
