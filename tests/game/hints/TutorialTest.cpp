/*
 * Tests how AimTutorial and ShootTutorial show and remove their hints. Both sit on one object
 * under the level parent and do nothing until SubscribeEvent arms them; after that the start and
 * end channels of their own step drive them. TutorialWorld builds that level, raises channels by
 * name and counts the hints still shown under the parent. The tests cover repeated and early
 * events, the one-second life of the good feedback, and a level replaced while that feedback is
 * up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneRuntime.h"
#include "game/core/SimpleEvent.h"
#include "game/hints/AimTutorial.h"
#include "game/hints/ShootTutorial.h"
#include "game/level/LevelParent.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::AimTutorial;
using Brenvik::LevelParent;
using Brenvik::ShootTutorial;
using Brenvik::Systems::Core::Events::SimpleEvent;
using testing_support::TestData;
using testing_support::TestWorld;

// One set of channels serves both tutorials: SubscribeEvent is shared, while each has its own
// start and end pair, so a test can drive one without touching the other.
constexpr const char* kChannels = R"([
  {"name": "SubscribeEvent", "type": "SimpleEvent"}, {"name": "PlatformCleared", "type": "SimpleEvent"},
  {"name": "TutorialStepEnd", "type": "SimpleEvent"},
  {"name": "AimStart", "type": "SimpleEvent"}, {"name": "AimEnd", "type": "SimpleEvent"},
  {"name": "ShootStart", "type": "SimpleEvent"}, {"name": "ShootEnd", "type": "SimpleEvent"}])";

// A hint: a screen canvas whose first child is the hand that pulses.
std::string Hint(const std::string& name) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
             "children": [{"name": "Hand", "components": [{"type": "RectTransform"}]}]})";
}

// The tutorials of a level, as the level generator places them under the level parent.
std::string TutorialsTemplate(bool secondPlatform, const std::string& aimHint = "Tap") {
  // aimHint changes the aim tutorial's template alone, which lets the load-error test break
  // exactly one reference. The flag is written as a bare JSON true or false, not as a string.
  return R"({"name": "Tutorials", "components": [
      {"type": "AimTutorial", "_subscribeEvent": "SubscribeEvent", "_onPlatformClear": "PlatformCleared",
       "_tutorialTap": ")" +
         aimHint + R"(", "_tutorialStep": {"onStart": "AimStart", "onEnd": "AimEnd"}},
      {"type": "ShootTutorial", "_subscribeEvent": "SubscribeEvent", "_tutorialStepEnd": "TutorialStepEnd",
       "_tutorialHold": "Hold", "_tutorialGood": "Good", "_secondPlatform": )" +
         (secondPlatform ? "true" : "false") +
         R"(, "_tutorialStep": {"onStart": "ShootStart", "onEnd": "ShootEnd"}}]})";
}

TestData TutorialData(const std::string& tutorials) {
  return TestData()
      .Shared("shared/tutorial.json", kChannels)
      .Template("Tap", Hint("Tap"))
      .Template("Hold", Hint("Hold"))
      .Template("Good", Hint("Good"))
      .Template("Bare", R"({"name": "Bare"})")
      .Template("Tutorials", tutorials)
      .Scene("Game", R"({"objects": [{"name": "LevelParent"}]})");
}

// Holds a world with one level built in it. BuildLevel can be called again for a later level and
// then redirects parent_, aim and shoot to the new objects; pointers kept from the earlier level
// are no longer of use.
class TutorialWorld {
 public:
  explicit TutorialWorld(bool secondPlatform = false) {
    world.Load(TutorialData(TutorialsTemplate(secondPlatform))).Start();
    BuildLevel(world.Scenes().ActiveScene().Root(0));
  }
  // The level parent and the tutorials a build makes.
  void BuildLevel(engine::SceneObject& parent) {
    parent_ = &parent.GetTransform();
    // The parent is registered before the template is instantiated, so the tutorials find it in
    // place from the start.
    LevelParent::Set(parent_.Get());
    engine::SceneObject& made = engine::Instantiate(*world.Assets().FindTemplate("Tutorials"), parent_.Get());
    aim = made.GetComponent<AimTutorial>();
    shoot = made.GetComponent<ShootTutorial>();
  }
  ~TutorialWorld() { LevelParent::Set(nullptr); }
  TutorialWorld(const TutorialWorld&) = delete;
  TutorialWorld& operator=(const TutorialWorld&) = delete;

  void Raise(const char* channel) { world.Assets().Find<SimpleEvent>(channel)->Invoke(); }
  std::int64_t Raised(const char* channel) { return world.Assets().Find<SimpleEvent>(channel)->TimesRaised(); }
  engine::Transform& Parent() { return *parent_; }
  // Hints of that template under the level parent that are not on their way out.
  int Shown(const std::string& hint) {
    // Matches by prefix because clones carry a suffix after the template's name. The Tutorials
    // object is a child of the same parent, so the prefix must not fit it as well; "Tap", "Hold"
    // and "Good" do not.
    int shown = 0;
    for (std::size_t i = 0; i < Parent().ChildCount(); ++i) {
      const engine::SceneObject& child = Parent().GetChild(i).Owner();
      if (!child.IsDestroying() && child.Name().starts_with(hint)) ++shown;
    }
    return shown;
  }

  TestWorld world;
  AimTutorial* aim = nullptr;
  ShootTutorial* shoot = nullptr;

 private:
  engine::Ref<engine::Transform> parent_;
};

TEST(Tutorials, ArmingASecondTimeDoesNothingMore) {
  TutorialWorld tutorials;
  tutorials.Raise("SubscribeEvent");
  // If arming twice subscribed twice, AimStart would make two Tap hints and ShootEnd two Good
  // ones; the counts of 1 below rule that out.
  tutorials.Raise("SubscribeEvent");
  tutorials.Raise("AimStart");
  tutorials.Raise("ShootStart");
  EXPECT_EQ(tutorials.Shown("Tap"), 1);
  EXPECT_EQ(tutorials.Shown("Hold"), 1);
  tutorials.Raise("AimStart");
  EXPECT_EQ(tutorials.Shown("Tap"), 1) << "a step starts once";
  tutorials.Raise("ShootEnd");
  EXPECT_EQ(tutorials.Shown("Good"), 1) << "one good feedback";
}

TEST(Tutorials, NothingShowsBeforeTheTutorialIsArmed) {
  TutorialWorld tutorials;
  tutorials.Raise("AimStart");
  tutorials.Raise("ShootStart");
  tutorials.Raise("ShootEnd");
  // The one child is the Tutorials object itself, so no hint of any name was made.
  EXPECT_EQ(tutorials.Parent().ChildCount(), 1u) << "only the tutorials";
}

TEST(Tutorials, TheAimHintGoesAtTheStepEndOrTheClearWhicheverComesFirst) {
  // Both orders are run, because the later event finds the hint already on its way out and has to
  // pass without effect.
  for (const auto& [first, second] : {std::pair{"AimEnd", "PlatformCleared"}, std::pair{"PlatformCleared", "AimEnd"}}) {
    SCOPED_TRACE(first);
    TutorialWorld tutorials;
    tutorials.Raise("SubscribeEvent");
    tutorials.Raise("AimStart");
    // A Ref, so that the last check can ask whether the object still exists.
    const engine::Ref<engine::SceneObject> tap(tutorials.aim->Hint());
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->GetTransform().Parent(), &tutorials.Parent()) << "made under the level parent";
    tutorials.world.StepFrames(3);
    EXPECT_NE(tap->Child(0).GetTransform().LocalScale(), engine::Vec3(1.0f)) << "its hand pulses";
    // 63 frames in all, a little over a second, to show that the pulse repeats and does not settle
    // back at scale 1.
    tutorials.world.StepFrames(60);
    EXPECT_NE(tap->Child(0).GetTransform().LocalScale(), engine::Vec3(1.0f)) << "and goes on pulsing";
    tutorials.Raise(first);
    // The hint counts as gone at once, before a frame has run; the object itself is destroyed by
    // the next frame.
    EXPECT_EQ(tutorials.Shown("Tap"), 0);
    tutorials.Raise(second);
    tutorials.world.StepFrames(1);
    EXPECT_FALSE(tap);
  }
}

TEST(Tutorials, TheGoodFeedbackReplacesTheHoldHintForOneSecond) {
  TutorialWorld tutorials;
  tutorials.Raise("SubscribeEvent");
  tutorials.Raise("ShootStart");
  EXPECT_EQ(tutorials.Shown("Hold"), 1);
  tutorials.Raise("ShootEnd");
  EXPECT_EQ(tutorials.Shown("Hold"), 0);
  EXPECT_EQ(tutorials.Shown("Good"), 1);
  // 59 frames of 1/60 s stay just under the one second, and two more make 61, just past it.
  tutorials.world.StepFrames(59);
  EXPECT_EQ(tutorials.Shown("Good"), 1);
  tutorials.world.StepFrames(2);
  EXPECT_EQ(tutorials.Shown("Good"), 0) << "gone 1 s after it showed";
}

TEST(Tutorials, TheStepEndIsRaisedOnlyByTheSecondPlatformsTutorialAndOnlyOnce) {
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "second platform" : "another platform");
    TutorialWorld tutorials(second);
    tutorials.Raise("SubscribeEvent");
    tutorials.Raise("ShootStart");
    tutorials.Raise("ShootEnd");
    // The step is played again without a new arming. It must add neither a second TutorialStepEnd
    // nor a second Good hint.
    tutorials.Raise("ShootStart");
    tutorials.Raise("ShootEnd");
    EXPECT_EQ(tutorials.Raised("TutorialStepEnd"), second ? 1 : 0);
    EXPECT_EQ(tutorials.Shown("Good"), 1) << "the end runs once";
  }
}

TEST(Tutorials, ALevelBuiltWhileTheGoodFeedbackShowsLeavesTheNextOneAlone) {
  TutorialWorld tutorials;
  tutorials.Raise("SubscribeEvent");
  tutorials.Raise("ShootStart");
  tutorials.Raise("ShootEnd");
  // Half a second into the first feedback, its removal is still 30 frames away when the level is
  // destroyed.
  tutorials.world.StepFrames(30);
  tutorials.world.Scenes().DestroyImmediate(tutorials.Parent().Owner());
  tutorials.BuildLevel(engine::SceneObject::Create("LevelParent"));
  tutorials.world.StepFrames(6);
  tutorials.Raise("SubscribeEvent");
  tutorials.Raise("ShootStart");
  tutorials.Raise("ShootEnd");
  // The first removal would have come 60 frames after the first feedback. The new one showed at
  // frame 36 and this brings the count to 66, so a leftover removal would have struck by now.
  // Another 32 frames make 62 for the new feedback, past its own second.
  tutorials.world.StepFrames(30);
  EXPECT_EQ(tutorials.Shown("Good"), 1) << "the first feedback's removal went with it";
  tutorials.world.StepFrames(32);
  EXPECT_EQ(tutorials.Shown("Good"), 0) << "the new one goes 1 s after it showed";
}

TEST(Tutorials, AHintTemplateWithoutAChildIsALoadError) {
  TestWorld world;
  const auto errors = world.TryLoad(TutorialData(TutorialsTemplate(false, "Bare")));
  // Exactly one error: the same load accepts Hold and Good, which have a child, and complains
  // about the aim hint alone.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(std::string(errors[0].what()).find(R"("_tutorialTap": the template "Bare" has no child)"),
            std::string::npos)
      << errors[0].what();
}

}  // namespace
