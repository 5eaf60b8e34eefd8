/*
 * Runs coroutines through the Scheduler and checks when they resume, in what order, and how they
 * end. Scheduler::Start runs a routine up to its first wait before it returns; later steps run
 * while the world steps its frames. Routines note events or frame numbers in a list, so the order
 * and timing can be compared exactly. Kills, pauses and exceptions are tested for what they do to
 * the routine itself and to the others running beside it.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "support/TestWorld.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Scheduler;
using engine::WaitForSeconds;
using engine::WaitUntil;

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() { world_.Start(); }

  static std::int64_t Frame() { return engine::Time::FrameCount(); }

  testing_support::TestWorld world_;
  std::vector<std::string> events_;
};

// The vector is taken by reference and must outlive the routine, while the other parameters are
// copied into the coroutine's frame. Each wait begins at the frame in which the one before ended.
Routine Record(std::vector<std::int64_t>& frames, float seconds, int waits) {
  for (int i = 0; i < waits; ++i) {
    co_await WaitForSeconds(seconds);
    frames.push_back(engine::Time::FrameCount());
  }
}

struct TimingCase {
  float seconds;
  float timeScale;
  std::vector<std::int64_t> frames;
};

// A wait ends in the first frame that reaches its time, and the remainder is not carried over. For
// 0.25 s at double speed that is 7.5 frames, so 8, and the waits end at 8, 16 and 24; a fixed
// cadence would give 8, 15 and 23. Even a wait of zero seconds costs one frame.
TEST(RoutineTiming, WaitsCountScaledGameTimeInWholeFrames) {
  const TimingCase cases[] = {
      {0.1f, 1.0f, {6, 12, 18}},
      {0.5f, 1.0f, {30, 60, 90}},
      {0.1f, 0.5f, {12, 24, 36}},
      {0.25f, 2.0f, {8, 16, 24}},
      {0.0f, 1.0f, {1, 2, 3}},
  };
  for (const TimingCase& timing : cases) {
    // A new world for each case starts the frame count at zero again.
    testing_support::TestWorld world;
    world.Start();
    engine::Time::SetTimeScale(timing.timeScale);
    std::vector<std::int64_t> frames;
    Scheduler::Start(Record(frames, timing.seconds, 3));
    world.StepFrames(100);
    EXPECT_EQ(frames, timing.frames) << timing.seconds << " s at scale " << timing.timeScale;
  }
}

TEST_F(RoutineTest, StartRunsTheFirstStepAtOnceAndNextFrameWaitsOneFrame) {
  auto routine = [&]() -> Routine {
    events_.push_back("first " + std::to_string(Frame()));
    co_await NextFrame();
    events_.push_back("second " + std::to_string(Frame()));
  };
  world_.StepFrames(2);
  // The first event is already noted when Start returns, in frame 2 and without a step in between.
  // The handle stops running in the same frame in which the body reaches its end.
  const RoutineHandle handle = Scheduler::Start(routine());
  EXPECT_EQ(events_, std::vector<std::string>{"first 2"});
  EXPECT_TRUE(handle.IsRunning());
  world_.StepFrames(1);
  EXPECT_EQ(events_, (std::vector<std::string>{"first 2", "second 3"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutinesDueInTheSameFrameResumeInStartOrder) {
  auto routine = [&](std::string name, float seconds) -> Routine {
    co_await WaitForSeconds(seconds);
    events_.push_back(name);
    // Started during the pass: its first step runs now, its wait ends in a later frame.
    Scheduler::Start([](std::vector<std::string>& events, std::string inner) -> Routine {
      // This lambda captures nothing and gets what it needs as parameters, because the closure is
      // a temporary that is gone after the statement while its coroutine still has a wait to
      // finish. Captured values would be gone with it.
      events.push_back(inner + " starts");
      co_await NextFrame();
      events.push_back(inner + " resumes");
    }(events_, name + "'s child"));
  };
  Scheduler::Start(routine("late starter", 0.1f));
  world_.StepFrames(3);
  // Started at frame 3 with a wait of 3 frames, it falls due in frame 6 together with the one
  // started at frame 0 with 6 frames. The earlier start goes first, although its wait was longer.
  Scheduler::Start(routine("early", 0.05f));
  world_.StepFrames(3);
  EXPECT_EQ(events_, (std::vector<std::string>{"late starter", "late starter's child starts", "early",
                                                "early's child starts"}));
  // The two inner routines also keep the order in which they were started.
  world_.StepFrames(1);
  EXPECT_EQ(events_.back(), "early's child resumes");
  EXPECT_EQ(events_[events_.size() - 2], "late starter's child resumes");
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheOuterStepAndPassErrorsOut) {
  auto inner = [&](bool fail) -> Routine {
    events_.push_back("inner " + std::to_string(Frame()));
    co_await NextFrame();
    co_await NextFrame();
    if (fail) throw std::runtime_error("inner broke");
    events_.push_back("inner done " + std::to_string(Frame()));
  };
  auto outer = [&]() -> Routine {
    // Awaiting a routine costs no frame of its own: the inner one begins in the same step, and the
    // outer one goes on in the frame in which the inner one ends. That is why frame 2 holds three
    // events.
    co_await inner(false);
    events_.push_back("outer " + std::to_string(Frame()));
    try {
      // The exception leaves through this co_await, so an ordinary catch in the outer routine
      // handles it, two frames after frame 2.
      co_await inner(true);
    } catch (const std::runtime_error& error) {
      events_.push_back(std::string("caught ") + error.what() + " " + std::to_string(Frame()));
    }
  };
  Scheduler::Start(outer());
  world_.StepFrames(5);
  EXPECT_EQ(events_, (std::vector<std::string>{"inner 0", "inner done 2", "outer 2", "inner 2",
                                                "caught inner broke 4"}));
}

TEST_F(RoutineTest, KillingARoutineFromInsideEndsItAtItsNextWait) {
  RoutineHandle self;
  auto routine = [&]() -> Routine {
    // The wait is needed before self is used: the first step runs inside Start, when its result
    // has not yet been assigned to self.
    co_await NextFrame();
    // The handle reports the end at once, but the code runs on to its next co_await, from which it
    // never returns.
    self.Kill();
    events_.push_back(self.IsRunning() ? "still running" : "killed");
    co_await NextFrame();
    events_.push_back("resumed after the kill");
  };
  self = Scheduler::Start(routine());
  world_.StepFrames(4);
  EXPECT_EQ(events_, std::vector<std::string>{"killed"});
  EXPECT_EQ(Scheduler::Current().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedInsideAnotherMayKillItsStarter) {
  RoutineHandle outer;
  auto killer = [&]() -> Routine {
    outer.Kill();
    events_.push_back("killer ran");
    co_await NextFrame();
    events_.push_back("killer resumed");
  };
  auto starter = [&]() -> Routine {
    // As above, this wait lets outer receive its handle before the killer uses it.
    co_await NextFrame();
    // The killer's first step runs inside this call, in the middle of the starter's own step. The
    // starter must survive that until its next wait, and the killer is not ended along with its
    // starter.
    Scheduler::Start(killer());
    events_.push_back("starter goes on to its wait");
    co_await NextFrame();
    events_.push_back("starter resumed");
  };
  outer = Scheduler::Start(starter());
  world_.StepFrames(3);
  EXPECT_EQ(events_, (std::vector<std::string>{"killer ran", "starter goes on to its wait", "killer resumed"}));
}

TEST_F(RoutineTest, PausedTimeDoesNotCountTowardsAWait) {
  std::vector<std::int64_t> frames;
  const RoutineHandle handle = Scheduler::Start(Record(frames, 0.5f, 1));
  world_.StepFrames(10);
  // Ten of the 30 frames have passed. The 40 paused frames do not count, so 20 remain after Resume
  // and the wait ends at 10 + 40 + 20 = 70. A paused routine still counts as running.
  handle.Pause();
  EXPECT_TRUE(handle.IsPaused());
  EXPECT_TRUE(handle.IsRunning());
  world_.StepFrames(40);
  EXPECT_TRUE(frames.empty());
  handle.Resume();
  world_.StepFrames(19);
  EXPECT_TRUE(frames.empty());
  world_.StepFrames(1);
  EXPECT_EQ(frames, std::vector<std::int64_t>{70});
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEndsWhileTheOthersGoOn) {
  auto failing = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  std::vector<std::int64_t> frames;
  const RoutineHandle broken = Scheduler::Start(failing());
  // It was started after the failing routine and is due in the same frames, so frame 1 in its list
  // shows that the pass went on after the exception.
  Scheduler::Start(Record(frames, 0.0f, 3));
  world_.StepFrames(3);
  EXPECT_FALSE(broken.IsRunning());
  EXPECT_TRUE(world_.Log().Contains("A routine failed: boom"));
  EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, WaitUntilTestsOncePerFrameAndDoesNotWaitForWhatAlreadyHolds) {
  int tests = 0;
  bool open = false;
  auto routine = [&]() -> Routine {
    // A condition that already holds does not suspend the routine, so the next event still belongs
    // to frame 0.
    co_await WaitUntil([] { return true; });
    events_.push_back("passed at once " + std::to_string(Frame()));
    co_await WaitUntil([&] {
      ++tests;
      return open;
    });
    events_.push_back("opened " + std::to_string(Frame()));
  };
  Scheduler::Start(routine());
  world_.StepFrames(4);
  EXPECT_EQ(tests, 5);  // once when awaited, then in frames 1 to 4
  // The change is noticed at the next frame's test, not at the moment of the assignment.
  open = true;
  world_.StepFrames(1);
  EXPECT_EQ(events_, (std::vector<std::string>{"passed at once 0", "opened 5"}));
}

TEST_F(RoutineTest, AConditionThatThrowsEndsItsRoutineWithALogLine) {
  auto routine = []() -> Routine {
    int calls = 0;
    co_await WaitUntil([&calls]() -> bool {
      // The first call, made when the wait begins, returns false so that the routine suspends. The
      // exception then comes from the scheduler's test in frame 1, outside the routine's own code.
      if (++calls > 1) throw std::runtime_error("no condition");
      return false;
    });
  };
  const RoutineHandle handle = Scheduler::Start(routine());
  world_.StepFrames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(world_.Log().Contains("failed: no condition"));
}

}  // namespace
