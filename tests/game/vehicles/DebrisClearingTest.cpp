/*
 * Checks when debris drops through the ground and when its pieces are removed, whether its own
 * timer or the PlatformCleared event starts the clearing. The component under test is created
 * purely from the scene text, and the tests watch it through its colliders and child count. The
 * fixture loads the scene before each test, so the 3 s delay is already running when a test
 * begins.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "game/core/SimpleEvent.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using engine::SceneObject;
using testing_support::TestData;
using testing_support::TestWorld;

// Debris of two pieces and an effect without a collider, lying for 3 s.
TestData DebrisData() {
  TestData data;
  data.Shared("shared/core.json", R"([{"name": "PlatformCleared", "type": "SimpleEvent"}])")
      .Scene("Game", R"({"objects": [{"name": "Debris", "components": [
          {"type": "ExplosiveObjectParts", "_removeDelay": 3, "_onPlatformCleared": "PlatformCleared"}],
          "children": [
            {"name": "Piece A", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
            {"name": "Piece B", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}]},
            {"name": "Flash"}]}]})");
  return data;
}

class DebrisClearing : public testing::Test {
 protected:
  void SetUp() override { world.Load(DebrisData()).Start(); }
  SceneObject& Debris() { return world.Scenes().ActiveScene().Root(0); }
  SimpleEvent& PlatformCleared() { return *world.Assets().Find<SimpleEvent>("PlatformCleared"); }
  // Looks at the first two children only, since Flash has no collider to ask. It must not be
  // called once the pieces are gone.
  bool Dropping() {
    for (std::size_t i = 0; i < 2; ++i) {
      if (!Debris().Child(i).GetComponent<engine::Collider>()->IsTrigger()) return false;
    }
    return true;
  }

  TestWorld world;
};

// The checks fall at 2.9, 3.1 and 3.55 s, on either side of the drop at 3 s and just after the
// removal at 3.5 s.
TEST_F(DebrisClearing, DebrisLiesItsDelayThenDropsThroughTheGroundAndIsGoneHalfASecondLater) {
  world.StepSeconds(2.9);
  EXPECT_EQ(Debris().ChildCount(), 3u);
  EXPECT_FALSE(Dropping());
  world.StepSeconds(0.2);
  EXPECT_TRUE(Dropping()) << "its colliders became triggers";
  world.StepSeconds(0.45);
  EXPECT_EQ(Debris().ChildCount(), 0u);
}

TEST_F(DebrisClearing, DebrisLyingWhenThePlatformIsClearedIsGoneHalfASecondLater) {
  world.StepSeconds(1.0);
  PlatformCleared().Invoke();
  // No frame has passed since the event, so the colliders have to change within the call itself.
  EXPECT_TRUE(Dropping());
  world.StepSeconds(0.45);
  EXPECT_EQ(Debris().ChildCount(), 3u);
  world.StepSeconds(0.1);
  EXPECT_EQ(Debris().ChildCount(), 0u);
  // Runs on to 4.55 s, past the moment when the debris's own 3 s timer would have ended.
  world.StepSeconds(3.0);
  EXPECT_FALSE(world.Log().Contains("rror")) << "its own timer was stopped";
}

// The timer clears at 3 s and the event follows at 3.35 s. Removal is still due at 3.5 s, so the
// debris is gone at 3.65 s; a restarted wait would have kept it until 3.85 s. The last step passes
// that moment too, to show nothing goes wrong there.
TEST_F(DebrisClearing, ClearedByItsTimerAndThenByThePlatformWithinHalfASecondItGoesOnce) {
  world.StepSeconds(3.1);
  ASSERT_TRUE(Dropping());
  world.StepSeconds(0.25);
  PlatformCleared().Invoke();
  world.StepSeconds(0.3);
  EXPECT_EQ(Debris().ChildCount(), 0u) << "gone on the first clear's time";
  world.StepSeconds(0.5);
  EXPECT_EQ(Debris().ChildCount(), 0u);
  EXPECT_FALSE(world.Log().Contains("rror"));
}

}  // namespace
