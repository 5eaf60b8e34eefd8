#pragma once

namespace engine {

// The haptic feedback the game gives on kills and hits. With a window, a medium impact rumbles
// a connected game controller briefly, and writes a line to the log when none is connected;
// headless runs only count them (tests read the count). Without a running world it does nothing.
class Haptics {
 public:
  static void MediumImpact();
  // Medium impacts asked for since the world started.
  static int MediumImpactCount();
};

}  // namespace engine
