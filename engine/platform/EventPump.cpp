/*
 * Drains SDL's event queue and turns it into game input. Handle sorts events by type: keys,
 * pointers and controller states are queued on Input, while quit requests, background changes and
 * key presses go to the handler. Pointer positions are converted to drawable pixels with y growing
 * upwards. The pump owns one open controller at a time and remembers its last state, as well as
 * which pointer number each finger on the screen holds.
 */
#include "engine/platform/EventPump.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/LogSink.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

// Keys without a case give nullopt, which makes HandleKey ignore them; a new app key needs a case
// here.
std::optional<Key> AppKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_F3:
      return Key::F3;
    case SDLK_F11:
      return Key::F11;
    case SDLK_F12:
      return Key::F12;
    case SDLK_SPACE:
      return Key::Space;
    default:
      return std::nullopt;
  }
}

// Stick readings below this share of the full range count as the stick at rest.
constexpr float kStickDeadZone = 0.25f;

// Sint16 reaches -32768, which divided by 32767 is just below -1, hence the clamp.
float StickAxis(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// The stick's position with the dead zone cut out and the rest of the range stretched to reach 1.
Vec2 StickFrom(SDL_GameController* controller, SDL_GameControllerAxis x, SDL_GameControllerAxis y) {
  // SDL's y grows downwards; the game's grows upwards.
  const Vec2 raw(StickAxis(SDL_GameControllerGetAxis(controller, x)),
                 -StickAxis(SDL_GameControllerGetAxis(controller, y)));
  // The dead zone is measured on the length, not on each axis, so the direction is kept. A raw
  // (0.5, 0) gives (0.5 - 0.25) / 0.75, about (0.33, 0); a raw (1, 1) is about 1.41 long and is
  // cut to length 1, about (0.71, 0.71).
  const float length = glm::length(raw);
  // Also keeps a centred stick, whose length is 0, from the division below.
  if (length <= kStickDeadZone) return Vec2(0.0f);
  return raw / length * std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
}

// SDL reports triggers from 0 to 32767, so the result runs from 0 to 1; no dead zone is applied.
float TriggerFrom(SDL_GameController* controller, SDL_GameControllerAxis axis) {
  return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / 32767.0f, 0.0f, 1.0f);
}

}  // namespace

// Only a reference to the window is kept, so the window must outlive the pump.
EventPump::EventPump(const Window& window) : window_(window) {
  // Controllers already plugged in are announced as added by the first poll.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersStarted_) LogSink::Warning(std::string("Game controllers cannot be used: ") + SDL_GetError());
}

EventPump::~EventPump() {
  // The controller has to be closed while its subsystem is still running.
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void EventPump::Poll(PlatformEventHandler& handler) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event, handler);
}

void EventPump::WaitAndPoll(PlatformEventHandler& handler, int timeoutMs) {
  SDL_Event event;
  // The wait takes the event off SDL's queue, so Poll would not see it again and it is handled
  // here. After a timeout Poll still runs and finds whatever is pending.
  if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) Handle(event, handler);
  Poll(handler);
}

void EventPump::Handle(const SDL_Event& event, PlatformEventHandler& handler) {
  switch (event.type) {
    case SDL_QUIT:
      handler.OnQuitRequested();
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event, handler);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event, handler);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      HandleMouse(event);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      HandleTouch(event);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
      HandleController(event);
      break;
    default:
      break;
  }
}

void EventPump::HandleWindowEvent(const SDL_Event& event, PlatformEventHandler& handler) {
  // Events of other windows must not pause or close the game.
  if (event.window.windowID != window_.Id()) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    // Minimising may bring a focus loss as well, so the handler can hear the same state twice in a
    // row.
    case SDL_WINDOWEVENT_MINIMIZED:
      handler.OnBackgroundChanged(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      handler.OnBackgroundChanged(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      // SDL by default also sends SDL_QUIT when the last window closes, so the handler can get two
      // requests for one close.
      handler.OnQuitRequested();
      break;
    default:
      break;
  }
}

void EventPump::HandleKey(const SDL_Event& event, PlatformEventHandler& handler) {
  const std::optional<Key> key = AppKey(event.key.keysym.sym);
  // Holding a key makes the system repeat it; only the first press and the release get through.
  if (!key || event.key.repeat != 0) return;
  const bool down = event.type == SDL_KEYDOWN;
  Input::QueueKey(*key, down);
  // Releases reach only Input; the handler hears of presses alone.
  if (down) handler.OnKeyPressed(*key);
}

void EventPump::HandleMouse(const SDL_Event& event) {
  // Touches arrive as finger events; SDL's mouse copies of them would count twice.
  if (event.type == SDL_MOUSEMOTION) {
    // Moves count only while the left button is held, so plain hovering queues nothing.
    if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) return;
    Input::QueuePointer(0, PointerPhase::Move, FromWindowPoints(event.motion.x, event.motion.y));
    return;
  }
  if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
  const PointerPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
  Input::QueuePointer(0, phase, FromWindowPoints(event.button.x, event.button.y));
}

// Finger positions arrive as shares of the window, 0 to 1, not as points like the mouse's.
void EventPump::HandleTouch(const SDL_Event& event) {
  const int pointer = TouchPointer(event.tfinger.fingerId);
  const Vec2 position = FromTouch(event.tfinger.x, event.tfinger.y);
  if (event.type == SDL_FINGERDOWN) {
    Input::QueuePointer(pointer, PointerPhase::Down, position);
  } else if (event.type == SDL_FINGERMOTION) {
    Input::QueuePointer(pointer, PointerPhase::Move, position);
  } else {
    Input::QueuePointer(pointer, PointerPhase::Up, position);
    // Frees the number for the next finger, only after the Up event has used it.
    touchPointers_.erase(event.tfinger.fingerId);
  }
}

void EventPump::HandleController(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // For an added device `which` is an index into the device list, as SDL_GameControllerOpen
    // wants it; for removals and axis motion it is an instance id, hence the different comparisons
    // below. While one controller is open, others are ignored.
    if (controller_ == nullptr) controller_ = SDL_GameControllerOpen(event.cdevice.which);
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    if (controller_ == nullptr ||
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) != event.cdevice.which) {
      return;
    }
    SDL_GameControllerClose(controller_);
    // With no controller left, the state built below stays at its defaults, which is how Input
    // learns of the loss.
    controller_ = nullptr;
  } else if (controller_ == nullptr ||
             SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) != event.caxis.which) {
    return;
  }
  // The whole state is read anew whichever axis moved, because a stick's dead zone needs both of
  // its axes.
  ControllerState state;
  if (controller_ != nullptr) {
    state.connected = true;
    state.leftStick = StickFrom(controller_, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
    state.rightStick = StickFrom(controller_, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
    state.leftTrigger = TriggerFrom(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.rightTrigger = TriggerFrom(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  }
  // Jitter inside the dead zone gives an equal state and queues nothing.
  if (state == controllerState_) return;
  controllerState_ = state;
  Input::QueueController(state);
}

Vec2 EventPump::FromWindowPoints(int x, int y) const {
  const Vec2 points = Vec2(window_.PointSize());
  const Vec2 pixels = Vec2(window_.DrawableSize());
  // Window points and drawable pixels differ on high-density displays. With 800x600 points and
  // 1600x1200 pixels the scale is 2, so the point (100, 50) becomes (200, 1100). The lower bound
  // of 1 avoids dividing by a zero size.
  const Vec2 scale = pixels / glm::max(points, Vec2(1.0f));
  return {static_cast<float>(x) * scale.x, pixels.y - static_cast<float>(y) * scale.y};
}

Vec2 EventPump::FromTouch(float x, float y) const {
  const Vec2 pixels = Vec2(window_.DrawableSize());
  // With 1600x1200 pixels, a touch at (0.5, 0.25) becomes (800, 900).
  return {x * pixels.x, (1.0f - y) * pixels.y};
}

int EventPump::TouchPointer(std::int64_t finger) {
  if (const auto found = touchPointers_.find(finger); found != touchPointers_.end()) return found->second;
  // Pointer 0 is the mouse, so fingers start at 1 and take the lowest free number: when the second
  // of three fingers lifts, the next one down becomes 2.
  int pointer = 1;
  const auto taken = [&](int candidate) {
    return std::any_of(touchPointers_.begin(), touchPointers_.end(),
                       [candidate](const auto& entry) { return entry.second == candidate; });
  };
  while (taken(pointer)) ++pointer;
  touchPointers_[finger] = pointer;
  return pointer;
}

}  // namespace engine
