/*
 * Checks the SlowUpdate segment, whose routines resume on ticks rarer than frames, and the project
 * setting that controls its rate. Ticks follow scaled game time and fall on the first frame that
 * reaches them. A wait inside the segment can therefore end only on a tick, which makes short
 * waits longer than asked. The rate belongs to the running world: it comes from the project data
 * or the default, and bad values are refused with a message.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "support/TestWorld.h"

namespace {

using engine::Routine;
using engine::Scheduler;
using engine::Segment;

// The routine never ends by itself, so it notes its first step inside Start and then each tick for
// as long as the world steps.
Routine NoteTicks(std::vector<std::int64_t>& frames) {
  for (;;) {
    frames.push_back(engine::Time::FrameCount());
    co_await engine::NextFrame();
  }
}

// The retry pattern of a systems handler: each pass waits 0.1 s, then starts a fresh pass.
Routine RetryPass(std::vector<std::int64_t>& frames, int passesLeft) {
  frames.push_back(engine::Time::FrameCount());
  co_await engine::WaitForSeconds(0.1f);
  // The new pass is a routine of its own whose first step runs at once, so it notes the very frame
  // in which this wait ended. The count bounds the chain.
  if (passesLeft > 1) Scheduler::Start(RetryPass(frames, passesLeft - 1), Segment::SlowUpdate);
}

struct TickCase {
  std::string project;
  float timeScale;
  std::vector<std::int64_t> frames;
};

// Frame 0 is the step inside Start and frame 1 the first tick. After that the default frames fit
// seven ticks per second, multiples of 60 / 7 rounded up: 8.57 gives 9 and 17.14 gives 18. At half
// speed the spacing doubles, so 17.14 gives 18 and 34.29 gives 35.
TEST(SlowUpdate, TicksAtItsRateOfScaledGameTime) {
  const TickCase cases[] = {
      {"{}", 1.0f, {0, 1, 9, 18, 26, 35, 43, 52, 60}},
      {R"({"scheduler": {"slowUpdateRate": 10}})", 1.0f, {0, 1, 6, 12, 18, 24, 30, 36, 42, 48, 54, 60}},
      {"{}", 0.5f, {0, 1, 18, 35, 52}},
  };
  for (const TickCase& tick : cases) {
    testing_support::TestWorld world;
    world.Load(testing_support::TestData().Project(tick.project)).Start();
    engine::Time::SetTimeScale(tick.timeScale);
    std::vector<std::int64_t> frames;
    Scheduler::Start(NoteTicks(frames), Segment::SlowUpdate);
    world.StepFrames(60);
    EXPECT_EQ(frames, tick.frames) << tick.project << " at scale " << tick.timeScale;
  }
}

TEST(SlowUpdate, ShortWaitsEndOnTheNextTick) {
  testing_support::TestWorld world;
  world.Start();
  std::vector<std::int64_t> frames;
  world.StepFrames(3);
  // The wait of 0.1 s is 6 frames. From frame 3 it is over at 9, which is a tick; from 9 it is
  // over at 15 but resumes at 18; from 18 it is over at 24 but resumes at 26. The next tick, 35,
  // lies beyond the 30 frames stepped.
  Scheduler::Start(RetryPass(frames, 10), Segment::SlowUpdate);
  world.StepFrames(27);
  EXPECT_EQ(frames, (std::vector<std::int64_t>{3, 9, 18, 26}));
}

TEST(SlowUpdate, TheRateIsAProjectSettingThatEachWorldStartsAfresh) {
  {
    testing_support::TestWorld world;
    world.Load(testing_support::TestData().Project(R"({"scheduler": {"slowUpdateRate": 3.5}})"));
    EXPECT_FLOAT_EQ(Scheduler::SlowUpdateRate(), 3.5f);
  }
  // The first world is gone by now, and its rate of 3.5 must not carry over into this one.
  testing_support::TestWorld world;
  EXPECT_FLOAT_EQ(Scheduler::SlowUpdateRate(), Scheduler::kDefaultSlowUpdateRate);
  // A refused rate leaves the value in force unchanged and logs why.
  Scheduler::SetSlowUpdateRate(-1.0f);
  EXPECT_FLOAT_EQ(Scheduler::SlowUpdateRate(), Scheduler::kDefaultSlowUpdateRate);
  EXPECT_TRUE(world.Log().Contains("must be positive"));
}

TEST(SlowUpdate, BrokenSettingsStopLoadingWithOneClearError) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"scheduler": {"slowUpdateRate": 0}})", "must be positive"},
      {R"({"scheduler": {"slowUpdateRate": "fast"}})", "expected a number"},
      {R"({"scheduler": {"tickRate": 3}})", "field \"scheduler.tickRate\": no such field"},
      {R"({"scheduler": 7})", "expected an object"},
  };
  for (const auto& [project, message] : cases) {
    testing_support::TestWorld world;
    const std::vector<engine::DataError> errors = world.TryLoad(testing_support::TestData().Project(project));
    // Stopping here if the count is wrong keeps errors.front() below from being called on an empty
    // list.
    ASSERT_EQ(errors.size(), 1u) << project;
    EXPECT_NE(std::string(errors.front().what()).find(message), std::string::npos) << errors.front().what();
  }
}

}  // namespace
