/*
 * Drives FrameClock by hand and reads the results through Time. Both work on shared static state,
 * so the tests reset the clock before they start and again at the end to leave nothing for later
 * ones.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

namespace {

using engine::FrameClock;
using engine::Time;

TEST(Time, FixedStepsFollowScaledTime) {
  struct Case {
    float scale;
    float fixedStep;
    int frames;
    int expectedSteps;
  };
  // Slow motion keeps the step rate when the fixed step is scaled with the time scale.
  const Case cases[] = {{1.0f, 0.02f, 60, 50}, {0.5f, 0.02f, 60, 25}, {0.2f, 0.004f, 60, 50}, {0.0f, 0.02f, 60, 0}};
  for (const Case& c : cases) {
    // Clears time left over from the previous case, which could otherwise add a step.
    FrameClock::Reset();
    Time::SetTimeScale(c.scale);
    Time::SetFixedDeltaTime(c.fixedStep);
    int steps = 0;
    for (int frame = 0; frame < c.frames; ++frame) steps += FrameClock::BeginFrame(1.0f / 60.0f, 0.0);
    EXPECT_EQ(steps, c.expectedSteps) << "scale " << c.scale;
    EXPECT_NEAR(Time::GameTime(), c.scale, 1e-4);
    EXPECT_NEAR(Time::UnscaledGameTime(), 1.0, 1e-4);
  }
  FrameClock::Reset();
}

TEST(Time, LongFramesAreCutToTheMaximum) {
  FrameClock::Reset();
  FrameClock::BeginFrame(5.0f, 5.0);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::kDefaultMaximumDeltaTime);
  // The long frame still counts as one; the excess is not spread over further frames.
  EXPECT_EQ(Time::FrameCount(), 1);
  EXPECT_DOUBLE_EQ(Time::RealTime(), 5.0) << "the real clock is not cut";
  FrameClock::Reset();
}

TEST(Time, InsideAPhysicsStepDeltaTimeIsTheFixedStep) {
  FrameClock::Reset();
  FrameClock::BeginFrame(1.0f / 60.0f, 0.0);
  FrameClock::BeginFixedStep();
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
  FrameClock::EndFixedStep();
  // Leaving the step brings back the frame's own delta.
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
  FrameClock::Reset();
}

}  // namespace
