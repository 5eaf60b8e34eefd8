/*
 * Draws icons from formulas instead of image data. Paint spreads sample points over each pixel and
 * asks Covered whether they lie in the shape; the share of hits becomes the pixel's alpha, which
 * smooths the edges. Covered picks the test for the icon, and the tests join, intersect and cut
 * simple areas. OnLoaded checks the size before OnEnable hands the picture to the sprite.
 */
#include "game/screens/IconPainting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/ReadContext.h"

namespace Brenvik {
namespace {

// Shapes in the icon's square, x right and y up from -1 to 1.
bool Box(float x, float y, float left, float bottom, float right, float top) {
  return x >= left && x <= right && y >= bottom && y <= top;
}

bool Disc(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

float Distance(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }

// Distance from the point to the segment from a to b.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax;
  const float dy = by - ay;
  // Projects the point onto the line and holds it between the ends: for (3, 1) and the segment (0,
  // 0) to (2, 0), 1.5 becomes 1 and the distance is 1.41. The ends must differ, or this divides by
  // zero.
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// Measures from the nearest point of the box shrunk by `r`, so the disc only cuts the corners. `r`
// may be at most half the shorter side, because clamp needs ordered bounds.
bool RoundedBox(float x, float y, float left, float bottom, float right, float top, float r) {
  const float cx = std::clamp(x, left + r, right - r);
  const float cy = std::clamp(y, bottom + r, top - r);
  return Box(x, y, left, bottom, right, top) && Disc(x, y, cx, cy, r);
}

// An upright round: a body with a rounded nose; `inset` shrinks it evenly.
bool Bullet(float x, float y, float inset) {
  // An inset of 0.13 narrows the half width to 0.23 and the nose height from 0.72 to 0.59; the
  // nose still starts at y = 0.2.
  const float half = 0.36f - inset;
  const bool body = Box(x, y, -half, -0.92f + inset, half, 0.2f);
  const bool nose =
      y > 0.2f && (x * x) / (half * half) + ((y - 0.2f) * (y - 0.2f)) / ((0.72f - inset) * (0.72f - inset)) <= 1.0f;
  return body || nose;
}

bool Gear(float x, float y) {
  const float radius = std::hypot(x, y);
  if (radius < 0.3f) return false;
  if (radius <= 0.66f) return true;
  // Counts eighths of a circle, with a tooth centred on each whole number: 45° gives 1 and lies on
  // a tooth, 22.5° gives 0.5 and falls in a gap.
  const float turn = std::atan2(y, x) / (2.0f * std::numbers::pi_v<float>)*8.0f;
  const float fromTooth = std::abs(turn - std::round(turn));
  return radius <= 0.95f && fromTooth < 0.22f;
}

bool Speaker(float x, float y) {
  const bool body = Box(x, y, -0.85f, -0.28f, -0.42f, 0.28f);
  // The half height grows from 0.28 at the body to about 0.85 at x = 0.1.
  const bool cone = x >= -0.42f && x <= 0.1f && std::abs(y) <= 0.28f + (x + 0.42f) * 1.1f;
  const float angle = std::abs(std::atan2(y, x - 0.1f));
  const float r = Distance(x, y, 0.1f, 0.0f);
  // Two arcs around the cone's wide end, open 0.8 radians to either side of the x axis.
  const bool waves = angle < 0.8f && ((r > 0.38f && r < 0.5f) || (r > 0.66f && r < 0.78f));
  return body || cone || waves;
}

bool Drop(float x, float y) {
  const bool round = Disc(x, y, 0.0f, -0.32f, 0.6f);
  // 1.27 is the height from -0.32 to 0.95, so the half width shrinks from the disc's 0.6 at its
  // centre to 0 at the tip.
  const bool tip = y >= -0.32f && y <= 0.95f && std::abs(x) <= 0.6f * (0.95f - y) / 1.27f;
  return round || tip;
}

bool Skull(float x, float y) {
  const bool head = Disc(x, y, 0.0f, 0.18f, 0.76f) || RoundedBox(x, y, -0.46f, -0.82f, 0.46f, 0.0f, 0.12f);
  const bool eyes = Disc(x, y, -0.3f, 0.12f, 0.21f) || Disc(x, y, 0.3f, 0.12f, 0.21f);
  const bool nose = y < -0.1f && y > -0.36f && std::abs(x) < (y + 0.36f) * 0.45f;
  const bool teeth = y < -0.5f && (std::abs(x - 0.15f) < 0.04f || std::abs(x + 0.15f) < 0.04f);
  return head && !eyes && !nose && !teeth;
}

bool Tank(float x, float y) {
  const bool tracks = RoundedBox(x, y, -0.96f, -0.62f, 0.96f, -0.22f, 0.2f);
  bool wheels = false;
  for (int i = -2; i <= 2; ++i) wheels = wheels || Disc(x, y, 0.34f * static_cast<float>(i), -0.42f, 0.11f);
  const bool hull = Box(x, y, -0.82f, -0.24f, 0.82f, 0.04f);
  const bool turret = RoundedBox(x, y, -0.5f, 0.0f, 0.26f, 0.38f, 0.12f);
  const bool barrel = Box(x, y, 0.2f, 0.14f, 0.98f, 0.25f);
  // The wheels are cut from the tracks alone; hull, turret and barrel are added afterwards and
  // stay whole.
  return (tracks && !wheels) || hull || turret || barrel;
}

bool Heart(float x, float y) {
  const float u = x * 1.25f;
  // The factor 1.25 shrinks the curve to fit the square and 0.15 shifts it down: at x = 0 it
  // reaches from y = -0.92 to 0.68.
  const float v = y * 1.25f + 0.15f;
  const float a = u * u + v * v - 1.0f;
  return a * a * a - u * u * v * v * v <= 0.0f;
}

bool Retry(float x, float y) {
  const float r = std::hypot(x, y);
  const float angle = std::atan2(y, x);
  // Leaves out the wedge from 0 to 0.9 radians, about 52° up from the positive x axis.
  const bool arc = r > 0.5f && r < 0.74f && !(angle > 0.0f && angle < 0.9f);
  // The arrow head at the arc's open end, pointing along it.
  const bool head = y > -0.05f && y < 0.5f && x > 0.28f && x < 0.98f && y < 0.5f - std::abs(x - 0.63f) * 1.4f;
  return arc || head;
}

bool Covered(ScreenIcon icon, float x, float y) {
  switch (icon) {
    case ScreenIcon::LoadedBullet:
      return Bullet(x, y, 0.0f);
    case ScreenIcon::SpentBullet:
      // Cutting the shrunken round out of the full one leaves an outline.
      return Bullet(x, y, 0.0f) && !Bullet(x, y, 0.13f);
    case ScreenIcon::Coin: {
      // A rim, a groove inside it and a star struck in the middle.
      const float r = std::hypot(x, y);
      // Counts fifths of a circle. The star's radius is 0.42 at whole numbers and falls to 0.22
      // halfway between them.
      const float turn = std::atan2(y, x) / (2.0f * std::numbers::pi_v<float>)*5.0f + 0.25f;
      const float star = 0.22f + 0.2f * std::abs(2.0f * (turn - std::floor(turn)) - 1.0f);
      // What remains is the star, a ring from 0.6 to 0.7 and the rim from 0.8 to 0.96.
      return r <= 0.96f && !(r > 0.7f && r < 0.8f) && !(r < 0.6f && r > star);
    }
    case ScreenIcon::Gear:
      return Gear(x, y);
    case ScreenIcon::Speaker:
      return Speaker(x, y);
    case ScreenIcon::Drop:
      return Drop(x, y);
    case ScreenIcon::Skull:
      return Skull(x, y);
    case ScreenIcon::Check:
      return SegmentDistance(x, y, -0.72f, 0.02f, -0.22f, -0.5f) < 0.17f ||
             SegmentDistance(x, y, -0.22f, -0.5f, 0.76f, 0.6f) < 0.17f;
    case ScreenIcon::Tank:
      return Tank(x, y);
    case ScreenIcon::Heart:
      return Heart(x, y);
    case ScreenIcon::Play:
      // A triangle with its tip at x = 0.8 and a half height of about 0.84 at its left edge.
      return x >= -0.55f && x <= 0.8f && std::abs(y) <= (0.8f - x) * 0.62f;
    case ScreenIcon::Close:
      return SegmentDistance(x, y, -0.7f, -0.7f, 0.7f, 0.7f) < 0.17f ||
             SegmentDistance(x, y, -0.7f, 0.7f, 0.7f, -0.7f) < 0.17f;
    case ScreenIcon::Retry:
      return Retry(x, y);
  }
  // Each enumerator returns above; another value paints nothing.
  return false;
}

}  // namespace

void IconPainting::Describe(engine::TypeBuilder<IconPainting>& type) {
  type.RequiredField("_sprite", &IconPainting::_sprite)
      .Field("_icon", &IconPainting::_icon)
      .Field("_size", &IconPainting::_size);
}

void IconPainting::OnLoaded(engine::ReadContext& context, const std::filesystem::path&) {
  // Paint divides by `_size` and its work grows with the square of it, so both bounds matter.
  engine::CheckInRange(context, "_size", _size, 8, engine::ui::Sprite::kMaxShapeSide);
}

void IconPainting::OnEnable() {
  if (_sprite != nullptr) _sprite->SetPicture(Paint());
}

engine::Image IconPainting::Paint() const {
  constexpr int kSamples = 4;
  engine::Image picture(_size, _size, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
  const float pixel = 2.0f / static_cast<float>(_size);
  for (int py = 0; py < _size; ++py) {
    for (int px = 0; px < _size; ++px) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit in the middle of their quarter of the pixel: at size 128 the first lies at
          // -1 + 0.125 * 0.015625, about -0.998.
          const float x = -1.0f + (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) * pixel;
          const float y = -1.0f + (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) * pixel;
          if (Covered(_icon, x, y)) ++covered;
        }
      }
      // 6 hits of 16 give an alpha of 0.375.
      picture.SetPixel(px, py, engine::Color(1.0f, 1.0f, 1.0f, static_cast<float>(covered) / (kSamples * kSamples)));
    }
  }
  return picture;
}

IRONCOURSE_TYPE(IconPainting, engine::SharedAsset);

}  // namespace Brenvik
