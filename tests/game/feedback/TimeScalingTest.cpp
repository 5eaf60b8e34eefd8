/*
 * Checks how a TimeScalingSystem moves the global time scale, and the fixed step with it, into
 * slow motion and back. The fixture loads the system as an asset with no scene; tests call
 * SlowMotion and Reset on it, step frames and read the engine's Time. A new call replaces the
 * transition that is running. Slow motion sets the fixed step to 0.02 times the scale as it goes,
 * while a reset restores 0.02 only on completing, so a reset cut short leaves the step to whatever
 * replaced it.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/SimpleEvent.h"
#include "game/feedback/TimeScalingSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Time;
using testing_support::TestData;
using testing_support::TestWorld;

class TimeScaling : public testing::Test {
 protected:
  // The two numbers are the defaults: SlowMotion() without arguments goes to 0.25 over 0.5 s, and
  // the Restart event resets over the same 0.5 s.
  TimeScaling() {
    world.Load(TestData().Shared("shared/time.json", R"([
        {"name": "Restart", "type": "SimpleEvent"},
        {"name": "Time", "type": "TimeScalingSystem", "_slowMotionValue": 0.25, "_transitionTime": 0.5,
         "_onRestart": "Restart", "_ease": "Linear"}])"))
        .Start();
  }
  TimeScalingSystem& Scaling() { return *world.Assets().Find<TimeScalingSystem>("Time"); }

  TestWorld world;
};

TEST_F(TimeScaling, AnInstantSlowMotionScalesTimeAndTheFixedStepTogether) {
  Scaling().SlowMotion(0.2f, 0.0f);
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
  // 0.02 times the scale of 0.2.
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.004f);
  Scaling().Reset(0.0f);
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << "restored when the reset completes";
}

TEST_F(TimeScaling, AResetInterruptsASlowMotionFromWhereItGot) {
  Scaling().SlowMotion();  // to 0.25 over 0.5 s of game time
  // Ten frames are 0.17 s at most, and less in game time as the scale drops, so the 0.5 s
  // transition is still under way.
  world.StepFrames(10);
  const float reached = Time::TimeScale();
  EXPECT_LT(reached, 1.0f);
  EXPECT_GT(reached, 0.25f);
  Scaling().Reset(0.0f);
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

TEST_F(TimeScaling, ASlowMotionInterruptingAResetKeepsItsOwnFixedStep) {
  Scaling().SlowMotion(0.5f, 0.0f);
  world.StepFrames(1);
  Scaling().Reset(1.0f);
  world.StepFrames(5);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f) << "a reset leaves the step slowed while it runs";
  Scaling().SlowMotion(0.2f, 0.0f);
  world.StepSeconds(3.0);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.004f) << "the killed reset never restored the step";
}

TEST_F(TimeScaling, AResetInTheSameFrameAsASlowMotionEndsIt) {
  // Covers a slow motion that would finish on its first update and one that would still be
  // running; neither has had a frame when the reset comes.
  for (const float slowing : {0.0f, 0.5f}) {
    Scaling().SlowMotion(0.2f, slowing);
    Scaling().Reset(0.0f);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "slowing over " << slowing << " s";
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f) << "slowing over " << slowing << " s";
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << "the slow motion is dead, not running on";
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
  }
}

TEST_F(TimeScaling, AResetTransitionStartsFromTheScaleReached) {
  Scaling().SlowMotion();  // to 0.25 over 0.5 s of game time
  world.StepFrames(10);
  const float reached = Time::TimeScale();
  // These bounds give the later checks their meaning: above 0.3, a reset starting from 0.25 could
  // not pass `reached` in one frame, and below 0.9, one starting from 1 would exceed reached +
  // 0.05.
  ASSERT_GT(reached, 0.3f);
  ASSERT_LT(reached, 0.9f);
  const float slowedStep = Time::FixedDeltaTime();
  Scaling().Reset(1.0f);
  world.StepFrames(1);
  // One frame of a one-second transition, at the reached scale, moves it by about reached / 60.
  EXPECT_GT(Time::TimeScale(), reached);
  EXPECT_LT(Time::TimeScale(), reached + 0.05f) << "from where the slow motion got, not from 0.25 or 1";
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), slowedStep) << "the step stays slowed while the reset runs";
}

TEST_F(TimeScaling, AKilledResetNeverRestoresTheStep) {
  Scaling().SlowMotion(0.5f, 0.0f);
  world.StepFrames(1);
  Scaling().Reset(1.0f);
  world.StepFrames(5);
  ASSERT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
  Scaling().SlowMotion(0.2f, 0.5f);
  // Read before any step: a completed reset would have left 0.02 here.
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f) << "killed without running its completion";
  // The transition runs in scaled time, so going from about 0.52 to 0.2 takes some 1.5 s of frames
  // and not 0.5; 120 frames cover it.
  for (int frame = 0; frame < 120; ++frame) {
    world.StepFrames(1);
    ASSERT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f * Time::TimeScale()) << "each step of the new transition sets it";
  }
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.2f);
}

TEST_F(TimeScaling, OverlappingCausesShareOneTransitionAndTheFirstResetEndsBoth) {
  Scaling().SlowMotion(0.2f, 0.0f);  // a platform's last kill
  Scaling().SlowMotion(0.2f, 0.0f);  // a boss defeat
  world.StepFrames(1);
  // Slow motions are not counted: two calls need a single reset.
  Scaling().Reset(0.0f);
  world.StepFrames(1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeScaling, RestartResetsOverTheTransitionTime) {
  Scaling().SlowMotion(0.2f, 0.0f);
  world.StepFrames(1);
  world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>("Restart")->Invoke();
  world.StepFrames(1);
  EXPECT_LT(Time::TimeScale(), 1.0f) << "a 0.5 s transition, in scaled time";
  // From 0.2 the early frames count for only a fifth of their length, so the 0.5 s reset takes
  // about 1 s of frames.
  world.StepSeconds(2.0);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

}  // namespace
