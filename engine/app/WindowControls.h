#pragma once

#include "engine/platform/PlatformEventHandler.h"

namespace engine {

class RenderModule;
class Window;
class World;

// The window's side of a run: the app's keys, focus, minimise and close. The app is paused
// while it is in the background (focus lost or minimised) and after Esc, until Esc again; a
// paused app runs no frames. F3 toggles the frame-time overlay, F11 fullscreen, F12 writes a
// screenshot to the data directory's screenshots/ folder.
class WindowControls final : public PlatformEventHandler {
 public:
  WindowControls(World& world, RenderModule& render, Window& window)
      : world_(world), render_(render), window_(window) {}

  bool QuitRequested() const { return quit_; }
  bool Paused() const { return inBackground_ || pausedByKey_; }

  void OnQuitRequested() override { quit_ = true; }
  void OnBackgroundChanged(bool inBackground) override;
  void OnKeyPressed(Key key) override;

 private:
  // Tells the world when the pause state changed.
  void Announce(bool wasPaused);

  World& world_;
  RenderModule& render_;
  Window& window_;
  bool quit_ = false;
  bool inBackground_ = false;
  bool pausedByKey_ = false;
};

}  // namespace engine
