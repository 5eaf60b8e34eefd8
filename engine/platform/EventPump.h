#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Math.h"
#include "engine/platform/InputFrame.h"
#include "engine/platform/PlatformEventHandler.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Window;

// Reads the desktop's events for a window: the left mouse button and touches become pointer
// events queued on Input (positions in pixels from the lower-left corner of the drawable
// area), the app's keys are queued on Input and reported to the handler, the first game
// controller's sticks and triggers are queued on Input, and focus, minimise and close go to the
// handler.
class EventPump {
 public:
  explicit EventPump(const Window& window);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Handles every pending event.
  void Poll(PlatformEventHandler& handler);
  // Waits up to `timeoutMs` for an event, then handles it and every other pending one.
  void WaitAndPoll(PlatformEventHandler& handler, int timeoutMs);

 private:
  void Handle(const SDL_Event& event, PlatformEventHandler& handler);
  void HandleWindowEvent(const SDL_Event& event, PlatformEventHandler& handler);
  void HandleKey(const SDL_Event& event, PlatformEventHandler& handler);
  void HandleMouse(const SDL_Event& event);
  void HandleTouch(const SDL_Event& event);
  void HandleController(const SDL_Event& event);
  Vec2 FromWindowPoints(int x, int y) const;
  Vec2 FromTouch(float x, float y) const;
  int TouchPointer(std::int64_t finger);

  const Window& window_;
  std::map<std::int64_t, int> touchPointers_;
  bool controllersStarted_ = false;
  _SDL_GameController* controller_ = nullptr;
  ControllerState controllerState_;
};

}  // namespace engine
