/*
 * Turns one generator draw into a float from 0 to 1.
 */
#include "game/autoplay/BotDice.h"

namespace Brenvik::Autoplay {

float BotDice::Value() {
  constexpr std::uint32_t kSteps = (1u << 24) - 1u;
  // Dropping 8 bits leaves 24, which a float holds exactly: 0xFFFFFFFF gives 1.
  return static_cast<float>(static_cast<std::uint32_t>(engine_()) >> 8) / static_cast<float>(kSteps);
}

}  // namespace Brenvik::Autoplay
