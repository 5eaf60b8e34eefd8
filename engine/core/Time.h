#pragma once

#include <cstdint>

namespace engine {

// The clocks of the game. Game time is scaled by the one global time scale, which only the
// game's time scaling system changes; the fixed step (physics) is set separately, since slow
// motion scales it along with the time scale to keep the number of steps per real second.
class Time {
 public:
  // Scaled seconds of this frame; inside a physics step, the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Scaled game seconds since start, at the beginning of this frame (or of this physics step).
  static double GameTime();
  static double UnscaledGameTime();
  // Seconds since start on the run's clock: the wall clock when playing, the sum of the fixed
  // frame times in a headless run.
  static double RealTime();
  // Frames begun since start (the first frame is 1).
  static std::int64_t FrameCount();

  static float TimeScale();
  // Negative values are taken as 0.
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  // Values below 0.0001 s are raised to it.
  static void SetFixedDeltaTime(float step);
  // The longest frame the game simulates; longer frames (a hitch, a breakpoint) are cut to it.
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static bool InFixedStep();

  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
  static constexpr int kDefaultTargetFrameRate = 60;
};

// The frame loop's side of the clocks.
class FrameClock {
 public:
  // Back to the start of a run: time 0, scale 1, default steps.
  static void Reset();
  // Starts a frame that lasted `unscaledDeltaTime` seconds (cut to the maximum); returns the
  // number of physics steps the frame holds.
  static int BeginFrame(float unscaledDeltaTime, double realTime);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
