#pragma once

#include "engine/platform/Input.h"

namespace engine {

// What the app hears from the window besides pointer input (which goes to Input).
class PlatformEventHandler {
 public:
  virtual ~PlatformEventHandler() = default;
  // The window's close button, or the desktop asking the app to end.
  virtual void OnQuitRequested() {}
  // Focus or visibility changed: `inBackground` is true when the window lost the focus or was
  // minimised, false when it is back.
  virtual void OnBackgroundChanged(bool /*inBackground*/) {}
  // One of the app's keys went down (repeats are not reported).
  virtual void OnKeyPressed(Key /*key*/) {}
};

}  // namespace engine
