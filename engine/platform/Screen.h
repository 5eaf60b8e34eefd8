#pragma once

namespace engine {

// The size of the game view in pixels: the window's drawable area, or the offscreen picture.
// Headless runs without pictures keep the portrait default, so screen-space game logic behaves
// as it does on the phone.
class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static int Width();
  static int Height();
  // Sizes below one pixel are raised to one.
  static void SetSize(int width, int height);
  static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }
};

}  // namespace engine
