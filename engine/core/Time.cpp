/*
 * Advances the game's clocks once per frame and works out how many physics steps that frame holds.
 * Time and FrameClock both work on one shared Clocks record. BeginFrame comes first, then one
 * BeginFixedStep and EndFixedStep pair for each step it returned; between the two, DeltaTime and
 * GameTime answer from the fixed clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clocks {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double gameTime = 0.0;
  double unscaledGameTime = 0.0;
  double fixedGameTime = 0.0;
  double realTime = 0.0;
  // Scaled time not yet handed out as physics steps; less than one step is carried into the next
  // frame.
  double fixedAccumulator = 0.0;
  std::int64_t frameCount = 0;
  float timeScale = 1.0f;
  float fixedDeltaTime = Time::kDefaultFixedDeltaTime;
  float maximumDeltaTime = Time::kDefaultMaximumDeltaTime;
  int targetFrameRate = Time::kDefaultTargetFrameRate;
  bool inFixedStep = false;
};

Clocks& State() {
  static Clocks clocks;
  return clocks;
}

// A step of zero would never drain the accumulator, and the loop in BeginFrame would not end.
constexpr float kSmallestFixedStep = 0.0001f;

}  // namespace

float Time::DeltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::GameTime() { return State().inFixedStep ? State().fixedGameTime : State().gameTime; }
double Time::UnscaledGameTime() { return State().unscaledGameTime; }
double Time::RealTime() { return State().realTime; }
std::int64_t Time::FrameCount() { return State().frameCount; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = std::max(scale, 0.0f); }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) { State().fixedDeltaTime = std::max(step, kSmallestFixedStep); }
float Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(seconds, 0.001f); }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
bool Time::InFixedStep() { return State().inFixedStep; }

void FrameClock::Reset() { State() = Clocks{}; }

int FrameClock::BeginFrame(float unscaledDeltaTime, double realTime) {
  Clocks& clocks = State();
  // The cut comes before scaling, so at scale 2 and a maximum of 1/3 s, deltaTime can still reach
  // 2/3 s.
  clocks.unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.0f, clocks.maximumDeltaTime);
  clocks.deltaTime = clocks.unscaledDeltaTime * clocks.timeScale;
  clocks.gameTime += clocks.deltaTime;
  clocks.unscaledGameTime += clocks.unscaledDeltaTime;
  clocks.realTime = realTime;
  ++clocks.frameCount;
  clocks.fixedAccumulator += clocks.deltaTime;
  int steps = 0;
  // A tolerance keeps a frame of exactly n fixed steps from losing one to rounding.
  const double step = clocks.fixedDeltaTime;
  // With a step of 0.02, an accumulator of 0.05 gives 2 steps and carries 0.01.
  while (clocks.fixedAccumulator + 1e-7 >= step) {
    clocks.fixedAccumulator -= step;
    ++steps;
  }
  // The tolerance can take the remainder slightly below zero.
  clocks.fixedAccumulator = std::max(clocks.fixedAccumulator, 0.0);
  return steps;
}

void FrameClock::BeginFixedStep() {
  Clocks& clocks = State();
  clocks.inFixedStep = true;
  // Advances before the step's code runs, so with default settings the first step after Reset
  // reads 0.02.
  clocks.fixedGameTime += clocks.fixedDeltaTime;
}

void FrameClock::EndFixedStep() { State().inFixedStep = false; }

}  // namespace engine
