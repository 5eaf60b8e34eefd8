/*
 * Builds the picture in memory from the fields alone, so equal settings paint equal pictures. Each
 * column first gets the heights of its two skylines; each pixel in it then takes the colour of the
 * front-most layer at its height, from ground through near and far land to sky. The tank is drawn
 * last, over the finished road.
 */
#include "game/level/ChapterPainting.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Math.h"
#include "engine/core/ReadContext.h"

namespace Brenvik {
namespace {

using engine::Color;

// Heights are fractions of the picture's height, from its bottom.
constexpr float kHorizon = 0.46f;
constexpr float kGroundTop = 0.3f;

// A wavy skyline: a few sines whose phases come from the seed.
float Skyline(float x, float base, float amplitude, float waves, int seed) {
  // The weights 0.6, 0.3 and 0.1 add up to 1, so the line stays within the amplitude of its base:
  // far dunes, at 0.5 with 0.04, run between 0.46 and 0.54.
  const float phase = static_cast<float>(seed) * 1.7f;
  return base + amplitude * (0.6f * std::sin(x * waves * engine::kPi + phase) +
                             0.3f * std::sin(x * waves * 2.3f * engine::kPi + phase * 2.1f) +
                             0.1f * std::sin(x * waves * 5.1f * engine::kPi + phase * 0.7f));
}

// Pine silhouettes on a skyline: the height of the tallest tree over x, or 0.
float Pines(float x, float spacing, float treeHeight, int seed) {
  // A tree can be wider than its cell, so the cells on both sides are looked at too. Near pines
  // reach a half width of about 0.064 in cells of 0.09, which crosses the edge at 0.045 but stays
  // within the next cell.
  const float cell = std::floor(x / spacing);
  float top = 0.0f;
  for (float neighbour = cell - 1.0f; neighbour <= cell + 1.0f; neighbour += 1.0f) {
    // Depends only on cell and seed, so each column that meets a tree computes the same height for
    // it, from 0.7 to 1.3 times treeHeight.
    const float jitter =
        std::fmod(std::abs(std::sin((neighbour + static_cast<float>(seed)) * 12.9898f) * 43758.5f), 1.0f);
    const float centre = (neighbour + 0.5f) * spacing;
    const float height = treeHeight * (0.7f + 0.6f * jitter);
    const float halfWidth = height * 0.35f;
    top = std::max(top, height * (1.0f - std::abs(x - centre) / halfWidth));
  }
  return top;
}

}  // namespace

void ChapterPainting::Describe(engine::TypeBuilder<ChapterPainting>& type) {
  type.RequiredField("_sprite", &ChapterPainting::_sprite)
      .Field("_width", &ChapterPainting::_width)
      .Field("_height", &ChapterPainting::_height)
      .Field("_scenery", &ChapterPainting::_scenery)
      .Field("_skyTop", &ChapterPainting::_skyTop)
      .Field("_skyHorizon", &ChapterPainting::_skyHorizon)
      .Field("_sun", &ChapterPainting::_sun)
      .Field("_farLand", &ChapterPainting::_farLand)
      .Field("_nearLand", &ChapterPainting::_nearLand)
      .Field("_ground", &ChapterPainting::_ground)
      .Field("_road", &ChapterPainting::_road)
      .Field("_seed", &ChapterPainting::_seed);
}

void ChapterPainting::OnLoaded(engine::ReadContext& context, const std::filesystem::path&) {
  engine::CheckInRange(context, "_width", _width, 16, engine::ui::Sprite::kMaxShapeSide);
  engine::CheckInRange(context, "_height", _height, 16, engine::ui::Sprite::kMaxShapeSide);
}

void ChapterPainting::OnEnable() {
  if (_sprite != nullptr) _sprite->SetPicture(Paint());
}

engine::Image ChapterPainting::Paint() const {
  engine::Image picture(_width, _height);
  const bool forest = _scenery == ChapterScenery::Forest;
  const float aspect = static_cast<float>(_width) / static_cast<float>(_height);
  for (int px = 0; px < _width; ++px) {
    const float x = (static_cast<float>(px) + 0.5f) / static_cast<float>(_width);
    // Multiplying x by the aspect measures it in picture heights, which keeps the trees' shape
    // whatever the picture's proportions.
    const float far = Skyline(x, kHorizon + 0.04f, forest ? 0.05f : 0.04f, 1.6f, _seed) +
                      (forest ? Pines(x * aspect, 0.05f, 0.07f, _seed) : 0.0f);
    const float near = Skyline(x, kGroundTop + 0.08f, forest ? 0.05f : 0.07f, 1.1f, _seed + 3) +
                       (forest ? Pines(x * aspect, 0.09f, 0.14f, _seed + 5) : 0.0f);
    for (int py = 0; py < _height; ++py) {
      const float y = (static_cast<float>(py) + 0.5f) / static_cast<float>(_height);
      Color colour;
      if (y < kGroundTop) {
        // The road narrows from the bottom edge to a point on the horizon of the ground.
        const float halfWidth = 0.28f * (1.0f - y / kGroundTop) + 0.01f;
        colour = std::abs(x - 0.5f) < halfWidth ? _road : _ground;
        colour = Color::Lerp(colour, _nearLand, 0.35f * y / kGroundTop);
      } else if (y < near) {
        // Tested before the far land because near pines can rise above the far skyline.
        colour = _nearLand;
      } else if (y < far) {
        colour = _farLand;
      } else {
        // The lower clamp is needed: a forest skyline can dip to 0.45, under the horizon at 0.46,
        // and std::pow of a negative base with exponent 0.7 is NaN.
        const float height = std::clamp((y - kHorizon) / (1.0f - kHorizon), 0.0f, 1.0f);
        colour = Color::Lerp(_skyHorizon, _skyTop, std::pow(height, 0.7f));
        const float sunDistance = std::hypot((x - 0.72f) * aspect, y - 0.7f);
        // Full sun colour up to 0.095 from the centre, then a soft edge that ends at 0.11.
        colour = Color::Lerp(colour, _sun, std::clamp((0.11f - sunDistance) / 0.015f, 0.0f, 1.0f));
      }
      picture.SetPixel(px, py, colour);
    }
  }
  // The tank on the road: hull, turret and gun as dark blocks.
  const Color tank = Color::Lerp(_road, Color::Black(), 0.6f);
  const auto block = [&](float left, float bottom, float width, float height) {
    // Edges are cut to whole pixels and the end column is left out: at a width of 256 the gun's
    // 0.495 to 0.505 covers columns 126 to 128.
    for (int px = static_cast<int>(left * _width); px < static_cast<int>((left + width) * _width); ++px) {
      for (int py = static_cast<int>(bottom * _height); py < static_cast<int>((bottom + height) * _height); ++py) {
        picture.SetPixel(px, py, tank);
      }
    }
  };
  block(0.43f, 0.06f, 0.14f, 0.07f);
  block(0.46f, 0.13f, 0.08f, 0.05f);
  block(0.495f, 0.15f, 0.01f, 0.1f);
  return picture;
}

IRONCOURSE_TYPE(ChapterPainting, engine::SharedAsset);

}  // namespace Brenvik
