#pragma once

namespace Brenvik::Autoplay {

// How well the built-in player plays, from one number between 0 (a beginner) and 1 (the best it
// can): how long it takes to react to what it sees, how far off its aim lands, how fast it drags,
// and how often it picks the most dangerous target rather than any one in view.
struct BotSkill {
  // Real seconds between seeing something new (a target, a screen) and acting on it.
  float reactionSeconds = 0.0f;
  // How far (screen pixels) the crosshair's resting point may lie from the target's middle.
  float aimErrorPixels = 0.0f;
  // How fast the finger drags, in screen pixels a second.
  float dragSpeed = 0.0f;
  // The chance of taking the most dangerous target in view instead of a random one.
  float threatSense = 0.0f;
  // Whether it zooms and launches missiles.
  bool usesMissiles = false;

  static BotSkill At(float skill);
};

}  // namespace Brenvik::Autoplay
