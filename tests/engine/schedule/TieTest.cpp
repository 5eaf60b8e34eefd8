/*
 * Checks routines tied to scene objects or components: they end when something they are tied to is
 * destroyed, and for objects also when it becomes inactive. A probe counts the steps of an endless
 * routine and records the moment its coroutine frame is destroyed, which tells a routine that
 * merely stopped from one whose locals have been released. Destruction and deactivation differ in
 * timing, and the step counts make that visible.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "support/TestWorld.h"

namespace {

using engine::Component;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Scheduler;

// Counts the frames a routine runs, and notes when its frame (with its locals) is gone.
struct Probe {
  int steps = 0;
  bool frameDestroyed = false;
};

// It lives as a local of the routine. The routine loops for ever, so its destructor runs when the
// coroutine frame is destroyed from outside. The probe must still exist at that moment.
struct FrameGuard {
  Probe* probe;
  ~FrameGuard() { probe->frameDestroyed = true; }
};

Routine CountFrames(Probe& probe) {
  const FrameGuard guard{&probe};
  for (;;) {
    // The first step is counted inside Scheduler::Start, so a routine that has run for n frames
    // shows n + 1 steps.
    ++probe.steps;
    co_await engine::NextFrame();
  }
}

class Marker : public Component {};

// A parent with a child, and another object beside them.
struct TieScene {
  // The world is started before the objects are created. The scene is kept apart from the gtest
  // fixture so that the table test can build a new one for each case and hand it to the action.
  TieScene() {
    world_.Start();
    parent_ = &SceneObject::Create("Parent");
    child_ = &SceneObject::Create("Child", &parent_->GetTransform());
    other_ = &SceneObject::Create("Other");
  }

  testing_support::TestWorld world_;
  SceneObject* parent_ = nullptr;
  SceneObject* child_ = nullptr;
  SceneObject* other_ = nullptr;
};

class TieTest : public ::testing::Test, protected TieScene {};

struct TieCase {
  // More than a label: the table test looks for the word "destroyed" in it to choose the expected
  // step count, so a new row that destroys something has to contain that word.
  std::string name;
  std::function<void(TieScene&)> act;
};

TEST(TieTable, ATiedRoutineEndsWhenAnyOfItsObjectsIsDestroyedOrInactive) {
  const TieCase cases[] = {
      {"child destroyed", [](TieScene& scene) { engine::Destroy(scene.child_); }},
      {"parent destroyed", [](TieScene& scene) { engine::Destroy(scene.parent_); }},
      {"child inactive", [](TieScene& scene) { scene.child_->SetActive(false); }},
      {"parent inactive", [](TieScene& scene) { scene.parent_->SetActive(false); }},
      {"second owner destroyed", [](TieScene& scene) { engine::Destroy(scene.other_); }},
      {"second owner inactive", [](TieScene& scene) { scene.other_->SetActive(false); }},
  };
  for (const TieCase& tie : cases) {
    TieScene fixture;
    Probe probe;
    // It is tied to two objects and the loss of either one ends it. The parent is not in the list;
    // it matters because destroying or deactivating it takes the child along.
    const RoutineHandle handle = Scheduler::Start(CountFrames(probe), {*fixture.child_, *fixture.other_});
    fixture.world_.StepFrames(3);
    tie.act(fixture);
    fixture.world_.StepFrames(1);
    EXPECT_FALSE(handle.IsRunning()) << tie.name;
    EXPECT_TRUE(probe.frameDestroyed) << tie.name;
    // Destruction takes effect at the end of the frame: that frame's pass still ran the routine.
    const bool destroyed = tie.name.find("destroyed") != std::string::npos;
    // There are 4 steps before the action: one at the start and one for each of 3 frames. An
    // inactive owner is noticed before the next step, so 4 remains, while a destroyed one allows a
    // fifth.
    EXPECT_EQ(probe.steps, destroyed ? 5 : 4) << tie.name;
    fixture.world_.StepFrames(2);
    EXPECT_EQ(probe.steps, destroyed ? 5 : 4) << tie.name;
  }
}

TEST_F(TieTest, DestructionEndsATiedRoutineAtOnceAtTheEndOfTheFrame) {
  Probe probe;
  Scheduler::Start(CountFrames(probe), *child_);
  engine::Destroy(parent_);
  // Destroy only schedules the end; the parent and the tied child still exist until the frame is
  // over.
  EXPECT_FALSE(probe.frameDestroyed);
  world_.StepFrames(1);
  EXPECT_TRUE(probe.frameDestroyed);
  EXPECT_EQ(Scheduler::Current().RunningCount(), 0u);
}

// The scheduler passes by destroyed objects that no running routine is tied to: what a routine
// that ended was tied to must not hide a later routine's tie to the same object.
TEST_F(TieTest, DestructionEndsATiedRoutineAtOnceAfterAnotherTiedToTheSameObjectEnded) {
  Probe earlier;
  const RoutineHandle ended = Scheduler::Start(CountFrames(earlier), {*child_, *other_});
  world_.StepFrames(1);
  // The kill comes before the second start, so the tie to other_ is given up once and then taken
  // again. The later routine must be gone after a single frame, which means that the destruction
  // itself ended it and not a check in some later pass.
  ended.Kill();
  Probe later;
  Scheduler::Start(CountFrames(later), *other_);
  engine::Destroy(other_);
  world_.StepFrames(1);
  EXPECT_TRUE(later.frameDestroyed);
  EXPECT_EQ(Scheduler::Current().RunningCount(), 0u);
}

TEST_F(TieTest, ARoutineTiedToSomethingGoneOrInactiveDoesNotStart) {
  Probe inactive;
  child_->SetActive(false);
  EXPECT_FALSE(Scheduler::Start(CountFrames(inactive), *child_).IsRunning());
  Probe missing;
  // An empty reference counts as an object that is gone, not as the absence of a tie, so the
  // routine is refused.
  EXPECT_FALSE(Scheduler::Start(CountFrames(missing), engine::Ref<SceneObject>()).IsRunning());
  // Steps are compared here because a body that never began has not created its guard either.
  EXPECT_EQ(inactive.steps + missing.steps, 0);
}

TEST_F(TieTest, ARoutineTiedToAComponentEndsWithTheComponentAlone) {
  Marker& marker = other_->AddComponent<Marker>();
  Probe probe;
  const RoutineHandle handle = Scheduler::Start(CountFrames(probe), marker);
  world_.StepFrames(2);
  // This differs from a tie to an object, where deactivating the object ends the routine.
  marker.SetEnabled(false);
  world_.StepFrames(1);
  EXPECT_TRUE(handle.IsRunning()) << "disabling the component alone does not end it";
  engine::Destroy(&marker);
  world_.StepFrames(1);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(other_->ActiveInHierarchy());
}

TEST_F(TieTest, AnUntiedRoutineOutlivesEveryObject) {
  Probe probe;
  const RoutineHandle handle = Scheduler::Start(CountFrames(probe));
  engine::Destroy(parent_);
  world_.StepFrames(3);
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_EQ(probe.steps, 4);
  handle.Kill();
  // A kill from outside releases the routine's frame at once, without waiting for another step.
  EXPECT_TRUE(probe.frameDestroyed);
}

}  // namespace
