#pragma once

#include <cstdint>

#include "engine/render/Image.h"

namespace engine {

// Pictures the game's data asks for instead of art files.
Image SolidImage(int width, int height, const Color& color);
// `cells` squares across each side, starting with `first` in the lower-left corner.
Image CheckerImage(int width, int height, const Color& first, const Color& second, int cells);
// Smooth value noise between two colours on a grid of `cells` × `cells`, the same for a seed.
Image NoiseImage(int width, int height, const Color& low, const Color& high, int cells, std::uint32_t seed);
// From `bottom` at the lowest row to `top` at the highest.
Image GradientImage(int width, int height, const Color& bottom, const Color& top);
// A soft round light: `color` in the middle fading to transparent at the edge (particles).
Image LightImage(int width, int height, const Color& color);

}  // namespace engine
