#pragma once

#include <cstdint>
#include <random>

namespace Brenvik::Autoplay {

// The built-in player's own chance, seeded from the run's seed. It is kept apart from the game's
// random source: a replay of a recorded bot run has no bot, and the game must draw the same
// numbers in both runs. The mapping from bits to values is our own, as the game's is.
class BotDice {
 public:
  explicit BotDice(std::uint32_t seed) : engine_(seed) {}

  // Uniform in [0, 1].
  float Value();
  // Uniform in [min, max].
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // True with probability `chance`.
  bool Chance(float chance) { return Value() < chance; }

 private:
  std::mt19937 engine_;
};

}  // namespace Brenvik::Autoplay
