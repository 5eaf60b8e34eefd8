/*
 * Computes pictures from a few parameters. Except for the solid one, each generator hands Paint a
 * function from a position in [0, 1] × [0, 1] to a colour, so patterns do not depend on the pixel
 * size. Row 0 is the bottom of the picture.
 */
#include "engine/render/TextureGenerators.h"

#include <algorithm>
#include <random>
#include <vector>

namespace engine {
namespace {

// Centre of pixel `index` of `count`, in [0, 1].
float PixelCentre(int index, int count) { return (static_cast<float>(index) + 0.5f) / static_cast<float>(count); }

template <class Shade>
Image Paint(int width, int height, Shade shade) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    // Sampling at pixel centres keeps u and v off 0 and 1: a width of 4 gives 0.125, 0.375, 0.625
    // and 0.875.
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, shade(PixelCentre(x, width), PixelCentre(y, height)));
  }
  return image;
}

float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

Image SolidImage(int width, int height, const Color& color) { return Image(width, height, color); }

Image CheckerImage(int width, int height, const Color& first, const Color& second, int cells) {
  const int count = std::max(cells, 1);
  return Paint(width, height, [&](float u, float v) {
    // With 8 cells, (0.3, 0.1) lies in column 2 and row 0; the sum 2 is even, so it gets the first
    // colour.
    const int cell = static_cast<int>(u * static_cast<float>(count)) + static_cast<int>(v * static_cast<float>(count));
    return cell % 2 == 0 ? first : second;
  });
}

Image NoiseImage(int width, int height, const Color& low, const Color& high, int cells, std::uint32_t seed) {
  const int count = std::max(cells, 1);
  std::mt19937 bits(seed);
  // The grid wraps around, so the texture tiles without seams.
  std::vector<float> lattice(static_cast<std::size_t>(count * count));
  // The divisor is the generator's largest output, which puts the values in [0, 1].
  for (float& value : lattice) value = static_cast<float>(bits()) / 4294967295.0f;
  const auto at = [&](int x, int y) {
    // With a count of 8, column 8 reads column 0 again. Adding count before the second modulo
    // brings negative indices into range too.
    return lattice[static_cast<std::size_t>(((y % count + count) % count) * count + (x % count + count) % count)];
  };
  return Paint(width, height, [&](float u, float v) {
    const float gx = u * static_cast<float>(count);
    const float gy = v * static_cast<float>(count);
    const int x = static_cast<int>(gx);
    const int y = static_cast<int>(gy);
    const float fx = SmoothStep(gx - static_cast<float>(x));
    const float fy = SmoothStep(gy - static_cast<float>(y));
    const float bottom = LerpUnclamped(at(x, y), at(x + 1, y), fx);
    const float top = LerpUnclamped(at(x, y + 1), at(x + 1, y + 1), fx);
    return Color::Lerp(low, high, LerpUnclamped(bottom, top, fy));
  });
}

Image GradientImage(int width, int height, const Color& bottom, const Color& top) {
  return Paint(width, height, [&](float, float v) { return Color::Lerp(bottom, top, v); });
}

Image LightImage(int width, int height, const Color& color) {
  return Paint(width, height, [&](float u, float v) {
    // Doubling makes the distance 1 at the middle of each side. Corners lie at about 1.41, which
    // the clamp turns into zero alpha.
    const float distance = glm::length(Vec2(u, v) - Vec2(0.5f)) * 2.0f;
    const float falloff = 1.0f - Clamp01(distance);
    // Squaring softens the fade: halfway to the edge, a quarter of the alpha remains.
    return color.WithAlpha(color.a * falloff * falloff);
  });
}

}  // namespace engine
