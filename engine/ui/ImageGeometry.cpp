/*
 * Builds the geometry for nine-piece and partly filled images, and fits a rectangle to a sprite's
 * proportions. Fills cut positions and texture coordinates by the same fractions, so the picture
 * is uncovered rather than squeezed; nine-piece images cut the two differently, which is what
 * stretches the middle. The functions keep no state, and the drawing ones add their result to the
 * mesh they are given.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

// Borders scaled down evenly along an axis when they do not fit the rectangle.
Vec4 FittedBorder(const Vec4& border, const Vec2& size) {
  Vec4 fitted = border;
  const float across = border.x + border.z;
  const float up = border.y + border.w;
  // Borders of 30 and 10 on a rectangle 20 wide become 15 and 5, which meet with no middle left
  // between them. The second test prevents a division by zero when there is no border and the size
  // is negative.
  if (across > size.x && across > 0.0f) {
    fitted.x *= size.x / across;
    fitted.z *= size.x / across;
  }
  if (up > size.y && up > 0.0f) {
    fitted.y *= size.y / up;
    fitted.w *= size.y / up;
  }
  return fitted;
}

// The point of the square [−1, 1]² seen from its centre at `degrees` (0: right, counter-clockwise).
Vec2 SquareEdgePoint(float degrees) {
  const Vec2 direction(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad));
  // Dividing by the larger component pushes the unit vector out to the square's edge: at 30°,
  // (0.866, 0.5) becomes (1, 0.577). The larger component of a unit vector is at least about
  // 0.707, so the divisor cannot be zero.
  return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

float OriginAngle(int origin) {
  switch (static_cast<Origin360>(origin)) {
    case Origin360::Bottom:
      return -90.0f;
    case Origin360::Right:
      return 0.0f;
    case Origin360::Top:
      return 90.0f;
    case Origin360::Left:
      return 180.0f;
  }
  // The origin is a plain number, so one outside the enum ends up here and starts from the bottom.
  return -90.0f;
}

// The turns (in degrees from the start) at which the pie's edge passes a corner or ends.
std::vector<float> RadialStops(float start, float direction, float sweep) {
  std::vector<float> stops{0.0f};
  for (int corner = 0; corner < 4; ++corner) {
    // Corners lie at 45°, 135°, 225° and 315°. Starting at 90° and turning clockwise, they are met
    // after turns of 45, 315, 225 and 135, so a sweep of 180 keeps 45 and 135. The turns can come
    // out of order, hence the sort below.
    const float turn = Repeat(direction * (45.0f + 90.0f * static_cast<float>(corner) - start), 360.0f);
    if (turn > 0.0f && turn < sweep) stops.push_back(turn);
  }
  std::sort(stops.begin(), stops.end());
  // Can go in after the sort, since the turns kept above are smaller than the sweep.
  stops.push_back(sweep);
  return stops;
}

void AddRadial(UiMesh& mesh, const Rect& rect, const Rect& uv, const FillSettings& fill, const Color& color) {
  const float sweep = fill.amount * 360.0f;
  const float start = OriginAngle(fill.origin);
  const float direction = fill.clockwise ? -1.0f : 1.0f;
  const Vec4 rgba = color.ToVec4();
  const auto vertexAt = [&](const Vec2& square) {
    // Maps −1…1 to 0…1 and uses the same fraction for position and texture, so the picture stays
    // in place while the pie grows.
    const Vec2 fraction = square * 0.5f + Vec2(0.5f);
    return ScreenVertex{rect.PointAt(fraction), uv.PointAt(fraction), rgba};
  };
  const ScreenVertex centre = vertexAt(Vec2(0.0f));
  const std::vector<float> stops = RadialStops(start, direction, sweep);
  // Between neighbouring stops the rectangle's edge is straight, so one triangle from the centre
  // covers the stretch exactly. Without the stops at the corners, a triangle would cut a corner
  // off.
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    mesh.AddTriangle(centre, vertexAt(SquareEdgePoint(start + direction * stops[i])),
                     vertexAt(SquareEdgePoint(start + direction * stops[i + 1])));
  }
}

// The part of a rectangle from the low edge (`fromLow`) or the high edge along one axis.
Rect Cut(const Rect& rect, int axis, float amount, bool fromLow) {
  Rect cut = rect;
  cut.size[axis] = rect.size[axis] * amount;
  // A quarter of a width of 200 is 50; measured from the high edge, it starts 150 further along.
  if (!fromLow) cut.position[axis] = rect.position[axis] + rect.size[axis] - cut.size[axis];
  return cut;
}

}  // namespace

void AddSliced(UiMesh& mesh, const Rect& rect, const Rect& uv, const Vec4& border, const Vec2& spriteSize,
               bool fillCenter, const Color& color) {
  const Vec4 fitted = FittedBorder(border, rect.size);
  const std::array<float, 4> xs{rect.position.x, rect.position.x + fitted.x, rect.Max().x - fitted.z, rect.Max().x};
  const std::array<float, 4> ys{rect.position.y, rect.position.y + fitted.y, rect.Max().y - fitted.w, rect.Max().y};
  // Texture cuts use the unfitted border, so a corner shrunk to fit still shows the sprite's whole
  // corner. A border of 16 on a sprite 64 wide takes a quarter of the texture's width. The
  // sprite's size must not be zero on either axis.
  const Vec2 uvBorderLow = Vec2(border.x, border.y) / spriteSize * uv.size;
  const Vec2 uvBorderHigh = Vec2(border.z, border.w) / spriteSize * uv.size;
  const std::array<float, 4> us{uv.position.x, uv.position.x + uvBorderLow.x, uv.Max().x - uvBorderHigh.x, uv.Max().x};
  const std::array<float, 4> vs{uv.position.y, uv.position.y + uvBorderLow.y, uv.Max().y - uvBorderHigh.y, uv.Max().y};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      const Rect piece{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
      const Rect uvPiece{{us[column], vs[row]}, {us[column + 1] - us[column], vs[row + 1] - vs[row]}};
      mesh.AddRect(piece, uvPiece, color);
    }
  }
}

void AddFilled(UiMesh& mesh, const Rect& rect, const Rect& uv, const FillSettings& fill, const Color& color) {
  // The settings can carry any number, so the range is enforced here before the geometry depends
  // on it.
  const float amount = Clamp01(fill.amount);
  if (amount <= 0.0f) return;
  switch (fill.method) {
    case ImageFillMethod::Horizontal:
    case ImageFillMethod::Vertical: {
      const int axis = fill.method == ImageFillMethod::Horizontal ? 0 : 1;
      // On both axes 0 means the low edge (left or bottom), and any other number means the high
      // one.
      const bool fromLow = fill.origin == 0;
      mesh.AddRect(Cut(rect, axis, amount, fromLow), Cut(uv, axis, amount, fromLow), color);
      return;
    }
    case ImageFillMethod::Radial360:
      AddRadial(mesh, rect, uv, {fill.method, fill.origin, fill.clockwise, amount}, color);
  }
}

Rect FitAspect(const Rect& rect, const Vec2& spriteSize, const Vec2& pivot) {
  // Sizes of zero have no proportions to keep and would end up as divisors below.
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.size.y <= 0.0f) return rect;
  const float spriteRatio = spriteSize.x / spriteSize.y;
  Rect fitted = rect;
  // A square sprite in a 200 × 100 rectangle gets 100 × 100, and a pivot of 0.5 moves it right by
  // 50. Sharing the spare room by the pivot keeps the pivot's point where it was.
  if (rect.size.x / rect.size.y > spriteRatio) {
    fitted.size.x = rect.size.y * spriteRatio;
    fitted.position.x += (rect.size.x - fitted.size.x) * pivot.x;
  } else {
    fitted.size.y = rect.size.x / spriteRatio;
    fitted.position.y += (rect.size.y - fitted.size.y) * pivot.y;
  }
  return fitted;
}

}  // namespace engine::ui
