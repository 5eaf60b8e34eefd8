// Floating messages: the drift and fade to the end state, several at once, a paused game, a run
// cut short, and messages of no time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/ui/Message.h"
#include "game/ui/MessageInvoker.h"
#include "support/MathExpect.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::UI::Message::Message;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;

// Messages start at (270, 300) on the canvas and drift 100 pixels up from opaque to clear.
class FloatingMessage : public ::testing::Test {
 protected:
  // The drift is direction times movingSize, without normalizing: (0, 2, 0) × 50 = (0, 100, 0), so
  // a message ends at (270, 400). Both anchors sit in the canvas's lower left corner and the size
  // is zero, so the anchored position can be compared directly with pixel positions.
  FloatingMessage() {
    world_
        .Load(TestData()
                  .Template("FloatingText", R"({"name": "FloatingText", "components": [
                       {"type": "RectTransform", "sizeDelta": [300, 80]},
                       {"type": "Text", "text": "template", "color": "#FFD040"}]})")
                  .Scene("Game", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
                                                                                   {"type": "Canvas"}],
                      "children": [
                        {"name": "Messages", "components": [
                           {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                            "anchoredPosition": [270, 300], "sizeDelta": [0, 0]},
                           {"type": "Message", "textTemplate": "FloatingText", "movingSize": 50,
                            "direction": [0, 2, 0], "startAlpha": 1, "endAlpha": 0}]},
                        {"name": "Button", "components": [{"type": "MessageInvoker", "_message": "+50", "_time": 0.5}]}]}]})"))
        .Start(0);
    world_.StepFrames(1);
  }

  // Dereferenced unchecked: the instance is null once the service's object has been destroyed, so
  // neither this nor the helpers built on it may be used after that.
  Message& Messages() { return *Message::Instance(); }
  engine::SceneObject& MessagesObject() { return Messages().Owner(); }
  // "Messages" has no children in the scene's JSON, so each child found here is the copy of one
  // message.
  std::size_t Copies() { return MessagesObject().ChildCount(); }
  engine::ui::Text& CopyText(std::size_t index = 0) {
    return *MessagesObject().Child(index).GetComponent<engine::ui::Text>();
  }
  Vec3 CopyPosition(std::size_t index = 0) { return MessagesObject().Child(index).GetTransform().Position(); }

  TestWorld world_;
};

TEST_F(FloatingMessage, DriftsAndFadesToItsEndThenGoesOneFrameLater) {
  Messages().ShowMessage("+50", 0.5f);
  EXPECT_TRUE(world_.Log().Contains("+50"));
  ASSERT_EQ(Copies(), 1u);
  EXPECT_EQ(CopyText().GetText(), "+50");
  // The red part of #FFD040 is FF, which is 1.0; of the colour, only alpha is animated.
  EXPECT_EQ(CopyText().GetColor().r, 1.0f) << "the template's colour is kept";

  // Half of 0.5 s: alpha is near 0.5 and y near 300 + 50 = 350. A frame of 1/60 s changes them by
  // about 0.033 and 3.3 pixels, so the tolerances allow for one and a half frames.
  world_.StepSeconds(0.25);
  EXPECT_NEAR(CopyText().GetColor().a, 0.5f, 0.05f);
  EXPECT_NEAR(CopyPosition().y, 350.0f, 5.0f);
  EXPECT_NEAR(CopyPosition().x, 270.0f, 1e-3f);

  // The cap of 60 frames keeps the loop from running forever if alpha never reaches 0. The copy
  // must still exist on the frame that reaches it, because CopyText() reads child 0 unchecked.
  int frames = 0;
  while (CopyText().GetColor().a > 0.0f && frames++ < 60) world_.StepFrames(1);
  EXPECT_TRUE(testing_support::VecNear(CopyPosition(), Vec3(270, 400, 0), 1e-3f)) << "the last frame shown is the end";
  world_.StepFrames(1);
  EXPECT_EQ(Copies(), 0u);
}

TEST_F(FloatingMessage, SeveralRunAtOnceEachWithItsOwnCopy) {
  Messages().ShowMessage("+10", 0.5f);
  world_.StepSeconds(0.2);
  Messages().ShowMessage("+20", 0.5f);
  ASSERT_EQ(Copies(), 2u);
  // The first message has a lead of 0.2 s out of 0.5 s, about 40 pixels, while the second is still
  // at its start.
  EXPECT_GT(CopyPosition(0).y, CopyPosition(1).y);
  // The first has now had 0.6 s and is gone; the second has had 0.4 s of its 0.5 s. Child 0 is
  // therefore the second message from here on.
  world_.StepSeconds(0.4);
  ASSERT_EQ(Copies(), 1u);
  EXPECT_EQ(CopyText().GetText(), "+20");
}

TEST_F(FloatingMessage, APausedGameFreezesIt) {
  Messages().ShowMessage("+50", 0.5f);
  world_.StepSeconds(0.1);
  const Vec3 held = CopyPosition();
  // The time scale is global, not part of this world, so it is put back to 1 below. Frames are
  // still stepped during the pause. Afterwards 0.1 + 0.6 s exceeds the message's 0.5 s, so it must
  // finish.
  engine::Time::SetTimeScale(0.0f);
  world_.StepSeconds(1.0);
  EXPECT_TRUE(testing_support::VecNear(CopyPosition(), held, 0.0f + 1e-6f));
  engine::Time::SetTimeScale(1.0f);
  world_.StepSeconds(0.6);
  EXPECT_EQ(Copies(), 0u);
}

TEST_F(FloatingMessage, OfNoTimeItShowsItsEndAtOnceAndNeverANumberThatIsNot) {
  // Elapsed time divided by a duration of 0 would be 0 / 0, which is not a number in floating
  // point. The end state is expected before any frame is stepped, and the copy still lives for one
  // frame.
  Messages().ShowMessage("+1", 0.0f);
  ASSERT_EQ(Copies(), 1u);
  EXPECT_TRUE(testing_support::VecNear(CopyPosition(), Vec3(270, 400, 0), 1e-3f));
  EXPECT_EQ(CopyText().GetColor().a, 0.0f);
  EXPECT_FALSE(std::isnan(CopyPosition().y));
  world_.StepFrames(1);
  EXPECT_EQ(Copies(), 0u);
}

TEST_F(FloatingMessage, CutShortItTakesItsCopyAlong) {
  Messages().ShowMessage("+50", 0.5f);
  world_.StepSeconds(0.1);
  // Switching the service's object off ends the run. The copy has to be removed and not merely
  // hidden with its parent, or it would reappear when the object is switched on again.
  MessagesObject().SetActive(false);
  world_.StepFrames(1);
  MessagesObject().SetActive(true);
  EXPECT_EQ(Copies(), 0u) << "no frozen text comes back";

  Messages().ShowMessage("+60", 0.5f);
  world_.StepFrames(2);
  // Destroyed with a message still running: the run must end without touching the lost object, and
  // the instance pointer must be cleared instead of left dangling.
  engine::Destroy(&MessagesObject());
  world_.StepFrames(2);
  EXPECT_EQ(Message::Instance(), nullptr);
}

TEST_F(FloatingMessage, TheInvokerShowsItsMessageAndMissingPartsAreReported) {
  // Root 0 is the canvas. The button is a sibling of "Messages", so it and its invoker survive
  // when that object is destroyed below.
  engine::SceneObject& button = world_.Scenes().ActiveScene().Root(0).GetTransform().Find("Button")->Owner();
  Brenvik::UI::Message::MessageInvoker& invoker = *button.GetComponent<Brenvik::UI::Message::MessageInvoker>();
  invoker.ShowMessage();
  ASSERT_EQ(Copies(), 1u);
  EXPECT_EQ(CopyText().GetText(), "+50");

  engine::Destroy(&MessagesObject());
  // Lets the destruction take effect, so that the next call finds no service and logs the
  // invoker's own path.
  world_.StepFrames(1);
  invoker.ShowMessage();
  EXPECT_TRUE(world_.Log().Contains(R"(MessageInvoker on "Canvas/Button" has no floating message service)"));
}

}  // namespace
