/*
 * Paints shapes as white pixels whose alpha is the share of the pixel that the shape covers. A
 * shape is a test telling whether a point lies inside it; PaintShape picks the test, and Paint
 * runs it on a grid of points in each pixel and counts the hits. Rectangles, circles and rings are
 * tested in pixels, while the icons use coordinates from 0 to 1 that InUnitSquare maps onto the
 * picture. In both, y grows upwards.
 */
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

// Samples along each side of a pixel, so alpha moves in steps of 1/16.
constexpr int kSamples = 4;

bool InRoundedBox(const Vec2& point, const Vec2& min, const Vec2& max, float radius) {
  const Vec2 half = (max - min) * 0.5f;
  // A radius over half the shorter side is cut down to it: a 96 × 40 box with radius 32 gets 20
  // and ends in half circles.
  const float r = std::min({radius, half.x, half.y});
  // Folds the point into one quarter of the box and measures it from an inner box shrunk by `r`.
  // In a 100 × 100 box with radius 20, (95, 95) gives q = (15, 15), of length 21.2 and so outside;
  // (95, 50) gives (15, -30), where only the 15 counts, and is inside.
  const Vec2 q = glm::abs(point - (min + half)) - (half - Vec2(r));
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) <= r;
}

bool InBox(const Vec2& point, const Vec2& min, const Vec2& max) {
  return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
}

bool InDisc(const Vec2& point, const Vec2& centre, float radius) { return glm::length(point - centre) <= radius; }

bool InPolygon(const Vec2& point, const std::vector<Vec2>& corners) {
  bool inside = false;
  // Counts the edges crossed going right from the point: an odd number means inside. `j` trails
  // `i` and starts at the last corner, which closes the outline.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Vec2& a = corners[i];
    const Vec2& b = corners[j];
    // The first test passes only edges with ends on different sides of the point's height, so a
    // level edge never reaches the division, and a corner shared by two edges is not counted twice
    // when the outline passes through it.
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

// Icons are drawn in a unit square (0..1 both ways) centred in the picture.
template <class UnitInside>
auto InUnitSquare(int width, int height, UnitInside unitInside) {
  const float side = static_cast<float>(std::min(width, height));
  // In a 200 × 100 picture the side is 100 and the corner (50, 0), so pixel position (100, 50)
  // becomes (0.5, 0.5).
  const Vec2 corner = (Vec2(static_cast<float>(width), static_cast<float>(height)) - Vec2(side)) * 0.5f;
  // Captures by value, since the returned test outlives these locals.
  return [=](const Vec2& point) { return unitInside((point - corner) / side); };
}

std::vector<Vec2> StarCorners() {
  std::vector<Vec2> corners;
  for (int i = 0; i < 10; ++i) {
    // Outer and inner corners alternate every 36 degrees, starting from the top point at (0.5, 1).
    const float radius = i % 2 == 0 ? 0.5f : 0.2f;
    const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    corners.emplace_back(0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle));
  }
  return corners;
}

bool InBullet(const Vec2& p) {
  // The upper half of an ellipse, as wide at its base as the body (0.5 ± 0.18) and reaching y = 1.
  // The gap from 0.1 to 0.12 sets the rim apart from the body.
  const bool tip = p.y >= 0.6f && std::pow((p.x - 0.5f) / 0.18f, 2.0f) + std::pow((p.y - 0.6f) / 0.4f, 2.0f) <= 1.0f;
  const bool body = InBox(p, {0.32f, 0.12f}, {0.68f, 0.6f});
  const bool rim = InBox(p, {0.28f, 0.0f}, {0.72f, 0.1f});
  return tip || body || rim;
}

bool InCrosshair(const Vec2& p, float line) {
  const Vec2 centre(0.5f);
  const float distance = glm::length(p - centre);
  // The line thickens inwards; the outer radius stays 0.36.
  const bool ring = distance <= 0.36f && distance >= 0.36f - line;
  const Vec2 offset = glm::abs(p - centre);
  // The arms begin 0.16 from the centre, which leaves a gap round the dot.
  const bool arms = (offset.x <= line * 0.5f || offset.y <= line * 0.5f) && std::max(offset.x, offset.y) >= 0.16f &&
                    std::max(offset.x, offset.y) <= 0.5f;
  return ring || arms || distance <= line * 0.6f;
}

bool InLock(const Vec2& p) {
  const bool body = InRoundedBox(p, {0.15f, 0.02f}, {0.85f, 0.58f}, 0.07f);
  const bool keyhole = InDisc(p, {0.5f, 0.36f}, 0.07f) || InBox(p, {0.47f, 0.14f}, {0.53f, 0.36f});
  const Vec2 shackleCentre(0.5f, 0.62f);
  const float distance = glm::length(p - shackleCentre);
  const bool arc = p.y >= shackleCentre.y && distance <= 0.29f && distance >= 0.19f;
  // The legs continue the arc's ends, as 0.5 ± 0.19 and 0.5 ± 0.29 are their sides. They start at
  // 0.5, below the body's top at 0.58, so no gap shows.
  const bool legs = p.y >= 0.5f && p.y <= shackleCentre.y &&
                    (InBox(p, {0.21f, 0.0f}, {0.31f, 1.0f}) || InBox(p, {0.69f, 0.0f}, {0.79f, 1.0f}));
  return (body && !keyhole) || arc || legs;
}

// Paints white where `inside` (a point in pixels from the lower-left corner) holds, 4 × 4 samples
// a pixel. The test is a template parameter: it runs for every sample, so it is inlined.
template <class Inside>
engine::Image Paint(int width, int height, const Inside& inside) {
  // Transparent white, so filtering at the edges does not darken them.
  engine::Image picture(width, height, Color(1.0f, 1.0f, 1.0f, 0.0f));
  constexpr float kStep = 1.0f / kSamples;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the middle of their cells: 0.125, 0.375, 0.625 and 0.875 into the
          // pixel.
          const Vec2 sample(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * kStep,
                            static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * kStep);
          if (inside(sample)) ++covered;
        }
      }
      if (covered > 0)
        picture.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, static_cast<float>(covered) / (kSamples * kSamples)));
    }
  }
  return picture;
}

}  // namespace

engine::Image PaintShape(SpriteShape shape, int width, int height, const ShapeSettings& settings) {
  const Vec2 size(static_cast<float>(width), static_cast<float>(height));
  const float side = std::min(size.x, size.y);
  switch (shape) {
    case SpriteShape::Rectangle:
      return Paint(width, height, [](const Vec2&) { return true; });
    case SpriteShape::RoundedRectangle:
      return Paint(width, height, [&](const Vec2& p) { return InRoundedBox(p, Vec2(0.0f), size, settings.radius); });
    case SpriteShape::Circle:
      return Paint(width, height, [&](const Vec2& p) { return InDisc(p, size * 0.5f, side * 0.5f); });
    case SpriteShape::Ring:
      return Paint(width, height, [&](const Vec2& p) {
        const float distance = glm::length(p - size * 0.5f);
        // A thickness of half the side or more leaves no hole.
        return distance <= side * 0.5f && distance >= side * 0.5f - settings.thickness;
      });
    case SpriteShape::Bullet:
      return Paint(width, height, InUnitSquare(width, height, InBullet));
    case SpriteShape::Crosshair: {
      // The thickness comes in pixels: 4 in a 64-pixel square makes a line of 0.0625.
      const float line = settings.thickness / side;
      return Paint(width, height, InUnitSquare(width, height, [line](const Vec2& p) { return InCrosshair(p, line); }));
    }
    case SpriteShape::Star:
      // The corners are worked out once and kept in the test, which runs 16 times a pixel.
      return Paint(width, height, InUnitSquare(width, height, [corners = StarCorners()](const Vec2& p) {
                     return InPolygon(p, corners);
                   }));
    case SpriteShape::Lock:
      return Paint(width, height, InUnitSquare(width, height, InLock));
  }
  // Reached only by a value that no case names; the picture stays fully transparent.
  return Paint(width, height, [](const Vec2&) { return false; });
}

}  // namespace engine::ui
