/*
 * Maps one clamped skill number linearly to the settings: 0.5 gives 0.47 s, 25.5 pixels, 1750
 * pixels a second and missiles.
 */
#include "game/autoplay/BotSkill.h"

#include <algorithm>

namespace Brenvik::Autoplay {

BotSkill BotSkill::At(float skill) {
  const float x = std::clamp(skill, 0.0f, 1.0f);
  const float lack = 1.0f - x;
  return {.reactionSeconds = 0.12f + 0.7f * lack,
          .aimErrorPixels = 3.0f + 45.0f * lack,
          .dragSpeed = 500.0f + 2500.0f * x,
          .threatSense = x,
          .usesMissiles = x >= 0.5f};
}

}  // namespace Brenvik::Autoplay
