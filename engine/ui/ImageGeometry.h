#pragma once

#include "engine/core/Enum.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

enum class ImageFillMethod { Horizontal, Vertical, Radial360 };
IRONCOURSE_ENUM(ImageFillMethod, Horizontal, Vertical, Radial360)

// Where a fill starts, by method (the image's `fillOrigin` holds the number).
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin360 { Bottom, Right, Top, Left };

struct FillSettings {
  ImageFillMethod method = ImageFillMethod::Horizontal;
  int origin = 0;
  bool clockwise = true;
  // The part shown, 0 to 1.
  float amount = 1.0f;
};

// The triangles of an image's ways of showing a sprite in a rectangle; `uv` is the part of the
// texture that covers the whole rectangle.

// Nine pieces: the corners keep the size of the sprite's border (left, bottom, right, top, in
// canvas units; scaled down evenly when the rectangle is smaller than two borders), the edges
// stretch one way and the middle both (left out unless `fillCenter`).
void AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv, const Vec4& border, const Vec2& spriteSize,
               bool fillCenter, const Color& color);
// Horizontal and vertical fills cut the rectangle at `amount` from the origin's edge. A radial fill
// shows the pie of `amount` × 360° round the centre, starting from the origin's edge midpoint and
// turning clockwise or not; the angle is measured in the rectangle's own proportions (its corners
// are at 45°).
void AddFilled(UiMesh& mesh, const Rect& rect, const Rect& uv, const FillSettings& fill, const Color& color);
// The largest rectangle of the sprite's proportions inside `rect`, the spare room shared out by
// the pivot's fraction.
Rect FitAspect(const Rect& rect, const Vec2& spriteSize, const Vec2& pivot);

}  // namespace engine::ui
