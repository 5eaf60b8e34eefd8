/*
 * Checks one-off and repeated calls made through the Scheduler: the frame in which they run, and
 * what stops them. Callbacks note the frame number at which they fire, and the tests compare those
 * lists with frames worked out from 60 frames per second. A call may be tied to an object, and
 * then it ends with that object's destruction but not with its deactivation.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"
#include "support/TestWorld.h"

namespace {

using engine::RoutineHandle;
using engine::SceneObject;
using engine::Scheduler;

class CallTest : public ::testing::Test {
 protected:
  CallTest() { world_.Start(); }

  std::function<void()> NoteFrame() {
    // The frame number is read when the call fires, not when NoteFrame() is asked for the
    // callback.
    return [this] { frames_.push_back(engine::Time::FrameCount()); };
  }

  testing_support::TestWorld world_;
  std::vector<std::int64_t> frames_;
};

TEST_F(CallTest, ADelayedCallRunsOnceWhenItsTimeHasPassed) {
  world_.StepFrames(5);
  // Half a second is 30 frames, counted from frame 5, hence 35. The 60 frames stepped afterwards
  // leave room for a second run to show up.
  Scheduler::CallDelayed(0.5f, NoteFrame());
  world_.StepFrames(60);
  EXPECT_EQ(frames_, std::vector<std::int64_t>{35});
}

struct TiedCallCase {
  std::string name;
  std::function<void(SceneObject&, const RoutineHandle&)> act;
  bool called;
};

TEST_F(CallTest, ATiedDelayedCallIsSkippedOnlyOnceItsObjectIsDestroyed) {
  const TiedCallCase cases[] = {
      {"object stays", [](SceneObject&, const RoutineHandle&) {}, true},
      {"object inactive", [](SceneObject& object, const RoutineHandle&) { object.SetActive(false); }, true},
      {"object destroyed", [](SceneObject& object, const RoutineHandle&) { engine::Destroy(&object); }, false},
      {"call killed", [](SceneObject&, const RoutineHandle& call) { call.Kill(); }, false},
  };
  for (const TiedCallCase& tied : cases) {
    // The cases share one fixture and one world, so the notes of the case before must go. Frame
    // numbers keep rising from case to case, which is why only the presence of a note is compared.
    frames_.clear();
    SceneObject& object = SceneObject::Create(tied.name);
    const RoutineHandle call = Scheduler::CallDelayed(0.2f, NoteFrame(), object);
    // The call is due after 12 frames, so the action at frame 2 comes well before it and the 20
    // frames that follow go well past it.
    world_.StepFrames(2);
    tied.act(object, call);
    world_.StepFrames(20);
    EXPECT_EQ(!frames_.empty(), tied.called) << tied.name;
    EXPECT_FALSE(call.IsRunning()) << tied.name;
  }
}

TEST_F(CallTest, ARepeatedCallKeepsItsCadenceWhateverTheFrameRate) {
  // Every 0.11 s at 60 frames per second: due at 0.11, 0.22, 0.33, 0.44, 0.55 s. A wait restarted
  // after each call would slip to frames 7, 14, 21, 28, 35.
  Scheduler::CallRepeating(0.11f, NoteFrame());
  world_.StepFrames(34);
  // Each due time is rounded up to a whole frame: 0.33 s is frame 19.8, so 20, and 0.55 s is frame
  // 33 exactly.
  EXPECT_EQ(frames_, (std::vector<std::int64_t>{7, 14, 20, 27, 33}));
}

TEST_F(CallTest, ARepeatedCallStopsWhenKilledOrWhenItsObjectIsDestroyed) {
  SceneObject& owner = SceneObject::Create("Owner");
  std::vector<std::int64_t> tied;
  Scheduler::CallRepeating(0.1f, [&] { tied.push_back(engine::Time::FrameCount()); }, owner);
  const RoutineHandle untied = Scheduler::CallRepeating(0.1f, NoteFrame());
  // Deactivating the owner must not stop its call: both lists still hold frames 6 and 12. The next
  // run would come at frame 18, after the destruction and the kill.
  owner.SetActive(false);
  world_.StepFrames(13);
  engine::Destroy(&owner);
  untied.Kill();
  world_.StepFrames(20);
  EXPECT_EQ(tied, (std::vector<std::int64_t>{6, 12}));
  EXPECT_EQ(frames_, (std::vector<std::int64_t>{6, 12}));
}

TEST_F(CallTest, ACallThatThrowsIsReportedAndTheOthersGoOn) {
  // Both calls fall due in frame 6 and the throwing one was scheduled first, so its exception must
  // not cut short the rest of that frame's calls.
  Scheduler::CallDelayed(0.1f, [] { throw std::runtime_error("bad call"); });
  Scheduler::CallDelayed(0.1f, NoteFrame());
  world_.StepFrames(6);
  EXPECT_TRUE(world_.Log().Contains("failed: bad call"));
  EXPECT_EQ(frames_, std::vector<std::int64_t>{6});
}

}  // namespace
