/*
 * Holds a picture as tightly packed rows of four bytes per pixel, converting from and to float
 * colours in the pixel calls. Negative sizes become zero, and an empty picture reads as clear and
 * ignores writes.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Clamping comes before the cast, which would otherwise wrap: 1.2 would round to 306 and be stored
// as 50. Within range, 0.5 becomes 128.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0f)); }

}  // namespace

Image::Image(int width, int height, const Color& fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  const std::uint8_t pixel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  for (std::size_t i = 0; i < bytes_.size(); i += 4) std::memcpy(&bytes_[i], pixel, 4);
}

std::size_t Image::Offset(int x, int y) const {
  // Needs a picture that is not empty, as a width of 0 would put the upper bound below the lower;
  // Pixel and SetPixel check that first.
  const auto column = static_cast<std::size_t>(std::clamp(x, 0, width_ - 1));
  const auto row = static_cast<std::size_t>(std::clamp(y, 0, height_ - 1));
  return (row * static_cast<std::size_t>(width_) + column) * 4;
}

Color Image::Pixel(int x, int y) const {
  if (Empty()) return Color::Clear();
  const std::uint8_t* pixel = &bytes_[Offset(x, y)];
  return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Image::SetPixel(int x, int y, const Color& color) {
  if (Empty()) return;
  std::uint8_t* pixel = &bytes_[Offset(x, y)];
  pixel[0] = ToByte(color.r);
  pixel[1] = ToByte(color.g);
  pixel[2] = ToByte(color.b);
  pixel[3] = ToByte(color.a);
}

Image Image::Flipped() const {
  Image flipped;
  flipped.width_ = width_;
  flipped.height_ = height_;
  flipped.bytes_.resize(bytes_.size());
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    // In a picture of 4 rows, row 0 is copied to row 3.
    std::memcpy(&flipped.bytes_[static_cast<std::size_t>(height_ - 1 - y) * row],
                &bytes_[static_cast<std::size_t>(y) * row], row);
  }
  return flipped;
}

}  // namespace engine
