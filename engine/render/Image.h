#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// The longest side of a picture the data may ask for, generated or read from a file: 4096 pixels
// make 64 MB of pixels, more than any texture of the game needs.
inline constexpr int kMaxImageSide = 4096;

// Pixels in memory: 8-bit red, green, blue, alpha, rows from the bottom up, so (x, y) counts
// from the lower-left corner like screen points and texture coordinates.
class Image {
 public:
  Image() = default;
  Image(int width, int height, const Color& fill = Color::White());

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Coordinates are clamped to the picture.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  const std::uint8_t* Data() const { return bytes_.data(); }
  std::uint8_t* Data() { return bytes_.data(); }
  // The same picture upside down (top row first, as files and GL read-backs store it).
  Image Flipped() const;

 private:
  std::size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
