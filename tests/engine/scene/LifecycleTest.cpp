/*
 * Checks the order in which components get their callbacks. Most tests are table cases: each
 * starts scene A, runs one frame so that its object X has started, clears the journal, performs an
 * action and compares the journal with the expected lines. X is enabled first, so it leads each
 * round of updates. The last test counts physics steps instead.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/assets/Template.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/LifecycleRecorder.h"
#include "support/TestWorld.h"

namespace {

using engine::SceneObject;
using testing_support::LifecycleRecorder;
using testing_support::TestData;
using testing_support::TestWorld;
using Journal = std::vector<std::string>;

// The templates vary one thing each: a child, a sleeping child, a disabled component and an
// inactive root. Scenes are numbered in the order they are added, so A is 0 and B is 1.
TestData LifecycleData() {
  TestData data;
  data.Template("Pair", R"({
      "name": "R", "components": [{"type": "LifecycleRecorder"}],
      "children": [{"name": "C", "components": [{"type": "LifecycleRecorder"}]}]
    })")
      .Template("SleepingChild", R"({
      "name": "R", "components": [{"type": "LifecycleRecorder"}],
      "children": [{"name": "C", "active": false, "components": [{"type": "LifecycleRecorder"}]}]
    })")
      .Template("Disabled", R"({"name": "D", "components": [{"type": "LifecycleRecorder", "enabled": false}]})")
      .Template("Sleeping", R"({"name": "S", "active": false, "components": [{"type": "LifecycleRecorder"}]})")
      .Scene("A", R"({"objects": [{"name": "X", "components": [{"type": "LifecycleRecorder"}]}]})")
      .Scene("B", R"({"objects": [{"name": "Y", "components": [{"type": "LifecycleRecorder"}]}]})");
  return data;
}

// The copy's root gets "(Clone)" after its name while children keep theirs, hence "R(Clone)" but
// plain "C" in the journals.
SceneObject& Spawn(TestWorld& world, const char* templateName) {
  return engine::Instantiate(*world.Assets().FindTemplate(templateName));
}

// Looks at roots only, not at their children.
SceneObject& Find(TestWorld& world, const std::string& name) {
  for (SceneObject* root : world.Scenes().ActiveScene().Roots()) {
    if (root->Name() == name) return *root;
  }
  throw std::runtime_error("no root named " + name);
}

struct LifecycleCase {
  const char* name;
  // Runs after the data is loaded and scene A started; the journal is cleared first.
  std::function<void(TestWorld&)> act;
  Journal expected;

  // Makes the test framework print the case name instead of the object's raw bytes.
  friend void PrintTo(const LifecycleCase& lifecycle, std::ostream* out) { *out << lifecycle.name; }
};

class LifecycleOrder : public testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallbacksRunInEngineOrder) {
  TestWorld world;
  // No physics steps in these frames, so the journals show only the per-frame callbacks.
  engine::Time::SetFixedDeltaTime(100.0f);
  // Started after the fixed step is set, so that even the first frame runs no physics.
  world.Load(LifecycleData()).Start(0);
  // Gets X past its Start, which would otherwise show up in each case that steps a frame.
  world.StepFrames(1);
  LifecycleRecorder::Journal().clear();
  GetParam().act(world);
  EXPECT_EQ(LifecycleRecorder::Journal(), GetParam().expected);
  // The journal is shared, so its lines would otherwise reach the next test.
  LifecycleRecorder::Journal().clear();
}

const LifecycleCase kCases[] = {
    {"InstantiateCreatesEveryComponentBeforeItsCallbacks",
     [](TestWorld& world) { Spawn(world, "Pair"); },
     {"R(Clone).Awake", "R(Clone).OnEnable", "C.Awake", "C.OnEnable"}},
    {"StartRunsBeforeTheFirstUpdate",
     [](TestWorld& world) {
       Spawn(world, "Pair");
       // Drops Awake and OnEnable, which ran inside Spawn. Start waits for the next frame, where
       // all new components start before any of them updates.
       LifecycleRecorder::Journal().clear();
       world.StepFrames(1);
     },
     {"R(Clone).Start", "C.Start", "X.Update", "R(Clone).Update", "C.Update", "X.LateUpdate", "R(Clone).LateUpdate",
      "C.LateUpdate"}},
    {"InactiveChildWaitsForActivation",
     [](TestWorld& world) {
       SceneObject& root = Spawn(world, "SleepingChild");
       // Awake comes only now for the child, directly followed by OnEnable, within the call
       // itself.
       root.Child(0).SetActive(true);
     },
     {"R(Clone).Awake", "R(Clone).OnEnable", "C.Awake", "C.OnEnable"}},
    {"DeactivateThenActivateSkipsAwake",
     [](TestWorld& world) {
       SceneObject& root = Spawn(world, "Pair");
       // Lets the pair start first, so the absence of Start after reactivation shows that it runs
       // once.
       world.StepFrames(1);
       LifecycleRecorder::Journal().clear();
       // Both calls take effect at once, parent before child, without waiting for a frame.
       root.SetActive(false);
       root.SetActive(true);
       world.StepFrames(1);
     },
     {"R(Clone).OnDisable", "C.OnDisable", "R(Clone).OnEnable", "C.OnEnable", "X.Update", "R(Clone).Update",
      "C.Update", "X.LateUpdate", "R(Clone).LateUpdate", "C.LateUpdate"}},
    {"DestroyDisablesThenDestroysAtTheEndOfTheFrame",
     [](TestWorld& world) {
       SceneObject& root = Spawn(world, "Pair");
       world.StepFrames(1);
       LifecycleRecorder::Journal().clear();
       engine::Destroy(&root);
       // The doomed pair still gets a full frame of updates. Both components are then disabled
       // before either is destroyed.
       world.StepFrames(1);
     },
     {"X.Update", "R(Clone).Update", "C.Update", "X.LateUpdate", "R(Clone).LateUpdate", "C.LateUpdate",
      "R(Clone).OnDisable", "C.OnDisable", "R(Clone).OnDestroy", "C.OnDestroy"}},
    {"DisabledComponentIsCreatedButNotEnabled",
     [](TestWorld& world) {
       SceneObject& object = Spawn(world, "Disabled");
       object.ComponentAt(0).SetEnabled(true);
     },
     {"D(Clone).Awake", "D(Clone).OnEnable"}},
    {"NeverActiveObjectIsDestroyedSilently",
     [](TestWorld& world) {
       // Its component never woke, so it gets neither OnDisable nor OnDestroy, and X alone fills
       // the journal.
       engine::Destroy(&Spawn(world, "Sleeping"));
       world.StepFrames(1);
     },
     {"X.Update", "X.LateUpdate"}},
    {"SceneLoadReplacesTheLoadedScene",
     [](TestWorld& world) {
       // Only a request: X finishes the frame, then the scenes change. Y wakes at that point, but
       // its Start belongs to the next frame, which this case does not run.
       world.Scenes().LoadScene(1);
       world.StepFrames(1);
     },
     {"X.Update", "X.LateUpdate", "X.OnDisable", "X.OnDestroy", "Y.Awake", "Y.OnEnable"}},
    {"SurvivorOfASceneLoadKeepsRunning",
     [](TestWorld& world) {
       engine::DontDestroyOnLoad(Find(world, "X"));
       world.Scenes().LoadScene(1);
       // The first frame ends with the load, the second starts Y. X gets no OnDisable or second
       // Awake in between and still updates ahead of Y.
       world.StepFrames(2);
     },
     {"X.Update", "X.LateUpdate", "Y.Awake", "Y.OnEnable", "Y.Start", "X.Update", "Y.Update", "X.LateUpdate",
      "Y.LateUpdate"}},
    {"PauseResumeAndQuitReachEnabledComponents",
     [](TestWorld& world) {
       // These reach the components directly, so no frame is stepped.
       world.World().Pause(true);
       world.World().Pause(false);
       world.World().Quit();
     },
     {"X.Pause", "X.Resume", "X.Quit"}},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Scene, LifecycleOrder, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LifecycleCase>& param) { return param.param.name; });

TEST(Lifecycle, FixedUpdateRunsOncePerFixedStep) {
  TestWorld world;
  world.Load(LifecycleData()).Start(0);
  LifecycleRecorder::Journal().clear();
  // 0.02 s steps in 1/60 s frames: 50 steps in 60 frames.
  world.StepFrames(60);
  const auto steps = std::count(LifecycleRecorder::Journal().begin(), LifecycleRecorder::Journal().end(), "X.FixedUpdate");
  EXPECT_EQ(steps, 50);
  LifecycleRecorder::Journal().clear();
}

}  // namespace
