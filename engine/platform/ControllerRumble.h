#pragma once

#include <cstdint>

struct _SDL_GameController;

namespace engine {

// Rumbles the first connected game controller through SDL. Controllers plugged in or pulled
// out while the game runs are noticed at the next rumble.
class ControllerRumble {
 public:
  struct Strength {
    std::uint16_t lowFrequency;   // 0..65535, the heavy motor
    std::uint16_t highFrequency;  // 0..65535, the light motor
    std::uint32_t milliseconds;
  };
  // A short, firm knock, like a phone's medium impact.
  static constexpr Strength kMediumImpact{0x5000, 0x9000, 45};

  ControllerRumble();
  ~ControllerRumble();
  ControllerRumble(const ControllerRumble&) = delete;
  ControllerRumble& operator=(const ControllerRumble&) = delete;

  // False when no controller that can rumble is connected.
  bool Rumble(const Strength& strength);

 private:
  bool Connect();

  bool started_ = false;
  _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
