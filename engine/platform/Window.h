#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
  std::string title = "Iron Course";
  int width = 540;
  int height = 960;
  // No display at all: SDL's offscreen driver with Mesa's EGL renders into a hidden surface.
  bool offscreen = false;
};

// The game's window (or offscreen surface) with its OpenGL 3.3 core context, current on the
// main thread while the window lives. Creation throws std::runtime_error with the reason when
// there is no display or no suitable GL.
class Window {
 public:
  explicit Window(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool Offscreen() const { return offscreen_; }
  // SDL's video driver: "x11", "wayland", ... or "offscreen" (which SDL also falls back to when
  // there is no display).
  std::string VideoDriver() const;
  // The drawable area in pixels, and the window's size in the desktop's points (mouse events
  // come in points; on high-density displays a point holds several pixels).
  Vec2Int DrawableSize() const;
  Vec2Int PointSize() const;
  std::uint32_t Id() const;

  bool Fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);
  // Whether swaps wait for the display; false when the driver refuses.
  bool SetVsync(bool on);
  // Refresh rate of the window's display in hertz, 0 when unknown.
  int DisplayRefreshRate() const;
  void SetTitle(const std::string& title);
  void Present();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_;
  bool fullscreen_ = false;
};

}  // namespace engine
