#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/TestWorld.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;

// Destroys another object from inside its own OnDestroy: a chain reaction.
class ChainReaction : public engine::Component {
 public:
  static inline int destructions = 0;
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

  world.Scenes().EndOfFrame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(child) << "children go with their parent";
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_TRUE(handle.WasSet());
}

TEST(Destruction, RefStaysEmptyWhenItsSlotIsReused) {
  TestWorld world;
  world.Start();
  Ref<SceneObject> stale(&SceneObject::Create("First"));
  engine::Destroy(stale.Get());
  world.StepFrames(1);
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

}  // namespace
