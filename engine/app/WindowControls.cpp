/*
 * Turns window and key events into pauses, display changes and screenshots. Two separate flags can
 * pause the app; a handler that changes one notes the combined state first, then lets Announce
 * compare, so the world and the title hear only of real changes.
 */
#include "engine/app/WindowControls.h"

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/core/Time.h"
#include "engine/app/World.h"
#include "engine/platform/AppDataDirectory.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderModule.h"

namespace engine {
namespace {

// Named after the moment they were taken.
std::filesystem::path NewScreenshotPath() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  const std::filesystem::path folder = AppDataDirectory::Path() / "screenshots";
  std::filesystem::create_directories(folder);
  // The frame count keeps apart screenshots taken in different frames of the same second.
  return folder / ("ironcourse-" + std::string(stamp) + "-" + std::to_string(Time::FrameCount()) + ".png");
}

}  // namespace

void WindowControls::OnBackgroundChanged(bool inBackground) {
  const bool was = Paused();
  inBackground_ = inBackground;
  Announce(was);
}

void WindowControls::OnKeyPressed(Key key) {
  switch (key) {
    case Key::Escape: {
      const bool was = Paused();
      pausedByKey_ = !pausedByKey_;
      Announce(was);
      break;
    }
    case Key::F3:
      render_.SetFrameTimeOverlay(!render_.FrameTimeOverlay());
      break;
    case Key::F11:
      window_.SetFullscreen(!window_.Fullscreen());
      break;
    case Key::F12:
      render_.RequestScreenshot(NewScreenshotPath());
      break;
    case Key::Space:  // the game's own key: read through Input
      break;
  }
}

// If focus is lost after Esc, Paused() is true before and after, so nothing is sent; when focus
// returns, pausedByKey_ still holds the pause.
void WindowControls::Announce(bool wasPaused) {
  if (Paused() == wasPaused) return;
  world_.Pause(Paused());
  window_.SetTitle(Paused() ? "Iron Course (paused, Esc resumes)" : "Iron Course");
}

}  // namespace engine
