/*
 * Plays a rumble on a game controller, looking for the device only when a rumble is asked for.
 * Rumble goes through Connect, which keeps the open controller while it is attached and otherwise
 * opens the first one SDL lists that it can open. If SDL's controller support did not start, each
 * rumble simply returns false.
 */
#include "engine/platform/ControllerRumble.h"

#include <SDL.h>

#include <string>

#include "engine/core/LogSink.h"

namespace engine {

ControllerRumble::ControllerRumble() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) LogSink::Warning(std::string("Game controllers cannot be used: ") + SDL_GetError());
}

ControllerRumble::~ControllerRumble() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  // SDL counts the starts of a subsystem, so only a successful start may be paired with a quit.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::Connect() {
  if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) return true;
  if (controller_ != nullptr) {
    // A controller that was pulled out still holds its handle, which is closed before a new
    // search.
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  // Brings SDL's list of devices up to date even when nothing else pumps its events.
  SDL_JoystickUpdate();
  for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
    if (SDL_IsGameController(i) == SDL_TRUE) controller_ = SDL_GameControllerOpen(i);
  }
  return controller_ != nullptr;
}

bool ControllerRumble::Rumble(const Strength& strength) {
  if (!started_ || !Connect()) return false;
  // SDL returns 0 on success and -1 when the controller cannot rumble.
  return SDL_GameControllerRumble(controller_, strength.lowFrequency, strength.highFrequency, strength.milliseconds) ==
         0;
}

}  // namespace engine
