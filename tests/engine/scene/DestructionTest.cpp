/*
 * Checks when destroyed objects stop running, leave the scene and lose their memory. Destroy only
 * marks an object, which then works on until the end of the frame; DestroyImmediate takes a tree
 * out of the scene at once but also leaves the freeing to the end of the frame. Ref handles show
 * whether an object still exists, and the recorder's shared journal shows which callbacks ran.
 * That journal and the destruction counter outlive a single test, so they are cleared before the
 * part that is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/LifecycleRecorder.h"
#include "support/TestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using testing_support::LifecycleRecorder;
using testing_support::TestWorld;

// Destroys another object from inside its own OnDestroy: a chain reaction.
class ChainReaction : public engine::Component {
 public:
  // Shared by all instances and tests, so a test that counts has to reset it first.
  static inline int destructions = 0;
  // A handle rather than a pointer: if the next object has been freed already, it reads as null
  // instead of dangling.
  Ref<SceneObject> next;

  void OnDestroy() override {
    ++destructions;
    engine::Destroy(next.Get());
  }
};
IRONCOURSE_TYPE(ChainReaction, engine::Component);

TEST(Destruction, ObjectDestroyedMidFrameExistsUntilTheEndOfTheFrame) {
  TestWorld world;
  world.Start();
  SceneObject& object = SceneObject::Create("Barrel");
  SceneObject::Create("Child", &object.GetTransform());
  const Ref<SceneObject> handle(&object);
  const Ref<SceneObject> child(&object.Child(0));

  engine::Destroy(&object);
  EXPECT_TRUE(handle) << "still there for the rest of the frame";
  EXPECT_TRUE(handle->IsDestroying());
  EXPECT_EQ(handle->ChildCount(), 1u);

  // Called directly, so that no update runs between the marking and the freeing.
  world.Scenes().EndOfFrame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(child) << "children go with their parent";
  EXPECT_EQ(handle.Get(), nullptr);
  // Tells a handle whose object is gone from one that never had an object.
  EXPECT_TRUE(handle.WasSet());
}

TEST(Destruction, RefStaysEmptyWhenItsSlotIsReused) {
  TestWorld world;
  world.Start();
  Ref<SceneObject> stale(&SceneObject::Create("First"));
  engine::Destroy(stale.Get());
  world.StepFrames(1);
  // A hundred new objects make it likely that the freed slot is taken again. A handle that
  // compared the slot alone would then point to a stranger.
  for (int i = 0; i < 100; ++i) SceneObject::Create("Later");
  EXPECT_FALSE(stale);
}

TEST(Destruction, ChainReactionsInsideOnDestroyCompleteInTheSameFrame) {
  TestWorld world;
  world.Start();
  SceneObject& first = SceneObject::Create("First");
  SceneObject& second = SceneObject::Create("Second");
  SceneObject& third = SceneObject::Create("Third");
  first.AddComponent<ChainReaction>().next = &second;
  second.AddComponent<ChainReaction>().next = &third;
  const Ref<SceneObject> last(&third);

  // Only First is destroyed here. Second is asked for during First's OnDestroy and Third during
  // Second's, so the end of the frame must keep going until no new requests appear.
  engine::Destroy(&first);
  world.StepFrames(1);
  EXPECT_FALSE(last);
  EXPECT_EQ(world.Scenes().ActiveScene().RootCount(), 0u);
}

TEST(Destruction, DestroyingTwiceDestroysOnce) {
  TestWorld world;
  world.Start();
  SceneObject& object = SceneObject::Create("Barrel");
  ChainReaction& reaction = object.AddComponent<ChainReaction>();
  const Ref<ChainReaction> handle(&reaction);
  ChainReaction::destructions = 0;
  engine::Destroy(&object);
  engine::Destroy(&object);
  // The component is already doomed along with its object, so this third request must not bring a
  // second OnDestroy.
  engine::Destroy(&reaction);
  world.Scenes().EndOfFrame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(ChainReaction::destructions, 1);
}

TEST(Destruction, DestroyingAComponentKeepsItsObject) {
  TestWorld world;
  world.Start();
  SceneObject& object = SceneObject::Create("Barrel");
  ChainReaction& reaction = object.AddComponent<ChainReaction>();
  engine::Destroy(&reaction);
  EXPECT_EQ(object.GetComponent<ChainReaction>(), &reaction) << "gone only at the end of the frame";
  world.StepFrames(1);
  EXPECT_EQ(object.GetComponent<ChainReaction>(), nullptr);
  EXPECT_EQ(world.Scenes().ActiveScene().RootCount(), 1u);
}

// The previous level, as the level generator replaces it: a parent, a platform, a tank on it.
class LevelReplacement : public testing::Test {
 protected:
  // The tree is built by the member initialisers before this body. One frame lets the recorders
  // get through Awake, OnEnable and Start, and clearing the journal then leaves just what the test
  // itself causes. The level parent has no recorder, so it does not show up in the journals.
  LevelReplacement() {
    world.Start();
    for (SceneObject* member : {&platform, &tank}) member->AddComponent<LifecycleRecorder>();
    world.StepFrames(1);
    LifecycleRecorder::Journal().clear();
  }

  TestWorld world;
  SceneObject& level = SceneObject::Create("LevelParent");
  SceneObject& platform = SceneObject::Create("Platform", &level.GetTransform());
  SceneObject& tank = SceneObject::Create("Tank", &platform.GetTransform());
  const Ref<SceneObject> oldLevel{&level};
  const Ref<SceneObject> oldTank{&tank};
};

TEST_F(LevelReplacement, DestroyImmediateTakesTheTreeOutAtOnceAndFreesItAtTheEndOfTheFrame) {
  world.Scenes().DestroyImmediate(level);
  // Has the same name as the old root, as a replacement level would, so the checks below cannot
  // mix them up only if the old one is really out.
  SceneObject& next = SceneObject::Create("LevelParent");
  next.AddComponent<LifecycleRecorder>();

  EXPECT_TRUE(oldLevel && oldTank) << "the memory stays for the rest of the frame";
  EXPECT_FALSE(tank.ActiveInHierarchy());
  EXPECT_TRUE(tank.IsDestroying());
  // Passing true includes inactive objects, so the old recorders are missing because they were
  // taken out, not because they are inactive.
  EXPECT_EQ(engine::FindObjectsOfType<LifecycleRecorder>(true),
            (std::vector<LifecycleRecorder*>{next.GetComponent<LifecycleRecorder>()}))
      << "lookups find only the new level";
  EXPECT_EQ(world.Scenes().ActiveScene().RootCount(), 1u);
  engine::Destroy(&tank);
  EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 0u) << "destroying a part of the old tree is already answered";

  // Runs the update step alone. The old recorders were disabled inside the DestroyImmediate call,
  // before the new one woke, and they get no Update here.
  world.Scenes().RunUpdate();
  EXPECT_EQ(LifecycleRecorder::Journal(), (std::vector<std::string>{"Platform.OnDisable", "Tank.OnDisable",
                                                                    "LevelParent.Awake", "LevelParent.OnEnable"}))
      << "nothing of the old level runs after the call";
  LifecycleRecorder::Journal().clear();
  world.Scenes().EndOfFrame();
  EXPECT_FALSE(oldLevel || oldTank);
  EXPECT_EQ(LifecycleRecorder::Journal(), (std::vector<std::string>{"Platform.OnDestroy", "Tank.OnDestroy"}));
}

// Asks for the next level from its own Update, as the last platform's clear does: the component
// belongs to the tree it replaces and goes on running after the call.
class NextLevelTrigger : public engine::Component {
 public:
  void Update() override {
    // Root() is the level parent, so this takes out the tree that holds the running component.
    // Owner() can still be used below because the memory stays until the end of the frame.
    engine::SceneRuntime::Current().DestroyImmediate(Owner().Root());
    SceneObject::Create("LevelParent");
    LifecycleRecorder::Journal().push_back(Owner().Name() + " went on after the call");
  }
};

TEST_F(LevelReplacement, DestroyImmediateIsSafeFromInsideTheTreeItTakesOut) {
  platform.AddComponent<NextLevelTrigger>();
  world.StepFrames(1);
  EXPECT_FALSE(oldLevel);
  EXPECT_EQ(world.Scenes().ActiveScene().RootCount(), 1u);
  std::vector<std::string> journal = LifecycleRecorder::Journal();
  // Whether a physics step falls into this frame depends on the time gathered so far, so those
  // lines are left out of the comparison.
  std::erase_if(journal, [](const std::string& line) { return line.ends_with(".FixedUpdate"); });
  // The trigger was added after both recorders, so their updates come first. The late updates are
  // missing because the tree is gone by then.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Platform.Update", "Tank.Update", "Platform.OnDisable", "Tank.OnDisable",
                                      "Platform went on after the call", "Platform.OnDestroy", "Tank.OnDestroy"}))
      << "no late update of the old level, and the end of the frame frees it";
}

TEST_F(LevelReplacement, ATreeTakenOutWhenTheScenesEndStillGetsItsOnDestroy) {
  world.Scenes().DestroyImmediate(level);
  // Drops the OnDisable lines already written, leaving OnDestroy as the only thing to check.
  LifecycleRecorder::Journal().clear();
  // No end of frame has run yet, so the shutdown itself has to free the waiting tree.
  world.Scenes().DestroyAll();
  EXPECT_FALSE(oldLevel);
  EXPECT_EQ(LifecycleRecorder::Journal(), (std::vector<std::string>{"Platform.OnDestroy", "Tank.OnDestroy"}));
}

}  // namespace
