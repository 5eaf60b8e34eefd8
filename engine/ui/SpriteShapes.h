#pragma once

#include "engine/core/Enum.h"
#include "engine/render/Image.h"

namespace engine::ui {

// The pictures sprites are generated as, white on transparent so an image's colour tints them.
enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Ring, Bullet, Crosshair, Star, Lock };
IRONCOURSE_ENUM(SpriteShape, Rectangle, RoundedRectangle, Circle, Ring, Bullet, Crosshair, Star, Lock)

struct ShapeSettings {
  // Corner radius of a rounded rectangle, in pixels.
  float radius = 16.0f;
  // Line width of a ring and of a crosshair, in pixels.
  float thickness = 8.0f;
};

// Paints `shape` into a picture of `width` × `height` pixels; the edges are smoothed by 4 × 4
// samples per pixel. Round shapes and icons sit centred in the largest square that fits.
engine::Image PaintShape(SpriteShape shape, int width, int height, const ShapeSettings& settings);

}  // namespace engine::ui
