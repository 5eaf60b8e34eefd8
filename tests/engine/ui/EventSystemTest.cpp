// Pointer events reaching UI handlers: ray casts through the canvas, handlers on the hit object or
// its parents, clicks, enter and exit, drags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiModule.h"
#include "support/MathExpect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Input;
using engine::PointerPhase;
using engine::Vec2;
using engine::ui::PointerEventData;

// Tests queue pointer input, step the canvas world by a frame and then read what the handlers
// wrote into this list. Both handler classes below append to it in the order their calls arrive,
// so comparing the whole list also catches an event that is missing, extra or out of order. It is
// a static local that outlives a single test, which is why the fixture has to empty it.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

// Writes down every pointer event its object hears, as "Event Object".
class Recorder : public engine::Component,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler,
                 public engine::ui::IPointerClickHandler,
                 public engine::ui::IPointerEnterHandler,
                 public engine::ui::IPointerExitHandler {
 public:
  void OnPointerDown(const PointerEventData&) override { Note("Down"); }
  void OnPointerUp(const PointerEventData&) override { Note("Up"); }
  void OnPointerClick(const PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(const PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(const PointerEventData&) override { Note("Exit"); }

 private:
  // The name is that of the object holding the handler, not of the object that was hit, so a tap
  // on a child that its parent handles is written down under the parent's name.
  void Note(const char* event) { Heard().push_back(std::string(event) + " " + Owner().Name()); }
};

// Notes drags in the same list and keeps the positions and deltas that the list can't show. It has
// no handlers for down, up or click, so a press alone leaves no entry from it.
class Dragger : public engine::Component,
                public engine::ui::IBeginDragHandler,
                public engine::ui::IDragHandler,
                public engine::ui::IEndDragHandler {
 public:
  void OnBeginDrag(const PointerEventData& data) override {
    Heard().push_back("BeginDrag " + Owner().Name());
    beganAt = data.position;
  }
  void OnDrag(const PointerEventData& data) override {
    Heard().push_back("Drag " + Owner().Name());
    // Only drag events add to the sum, so movement reported at the release counts only if it also
    // arrives as a drag.
    total += data.delta;
  }
  void OnEndDrag(const PointerEventData&) override { Heard().push_back("EndDrag " + Owner().Name()); }

  Vec2 beganAt{0.0f};
  Vec2 total{0.0f};
};

class PointerRouting : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, but the list is static and would still hold the
  // events of the test before.
  PointerRouting() { Heard().clear(); }

  // Both events are queued before the single step, so press and release are handled in one frame
  // and the handler's exit is expected in that same frame.
  void Tap(const Vec2& at) {
    Input::QueuePointer(0, PointerPhase::Down, at);
    Input::QueuePointer(0, PointerPhase::Up, at);
    canvas_.World().StepFrames(1);
  }
  // Only queues for pointer 0. Tests call Step before they look at the list, and several queued
  // events can share one frame.
  void Queue(PointerPhase phase, const Vec2& at) { Input::QueuePointer(0, phase, at); }
  void Step() { canvas_.World().StepFrames(1); }
  engine::ui::Image& Box(const std::string& name, const Vec2& centre, const Vec2& size,
                         engine::ui::RectTransform* parent = nullptr) {
    return canvas_.AddImage(name, centre, size, parent);
  }
  // Adds the handler to the object that owns the given component, so a box and its handler share
  // one name.
  template <class Handler>
  Handler& Handle(engine::Component& on) {
    return on.Owner().AddComponent<Handler>();
  }

  ui_testing::CanvasWorld canvas_;
};

// Back spans x 100 to 300 and Front 200 to 400. The tap at 250 lies in both and goes to Front,
// which was added later; 120 lies only in Back, and the last tap hits neither and adds nothing.
TEST_F(PointerRouting, TheTopmostTargetWins) {
  Handle<Recorder>(Box("Back", {200, 400}, {200, 200}));
  Handle<Recorder>(Box("Front", {300, 400}, {200, 200}));
  Tap({250, 400});
  Tap({120, 400});
  Tap({500, 900});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Enter Front", "Down Front", "Up Front", "Click Front", "Exit Front",
                                               "Enter Back", "Down Back", "Up Back", "Click Back", "Exit Back"}));
}

TEST_F(PointerRouting, AGraphicThatIsNoTargetLetsThePointerThrough) {
  Handle<Recorder>(Box("Back", {200, 400}, {200, 200}));
  Box("Label", {200, 400}, {200, 200}).SetRaycastTarget(false);
  Tap({200, 400});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Enter Back", "Down Back", "Up Back", "Click Back", "Exit Back"}));
}

// The icon spans 245 to 295 across and lies over the panel's middle, so the tap hits the icon. It
// has no handler of its own at first, and the panel hears everything.
TEST_F(PointerRouting, EventsGoToTheFirstHandlerUpThroughTheParents) {
  engine::ui::Image& panel = Box("Panel", {270, 480}, {400, 400});
  Handle<Recorder>(panel);
  engine::ui::Image& icon = Box("Icon", {270, 480}, {50, 50}, panel.GetRectTransform());
  Tap({270, 480});
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Enter Panel", "Down Panel", "Up Panel", "Click Panel", "Exit Panel"}));

  Heard().clear();
  // The object is inactive while the handler is added and disabled, so the recorder is already
  // disabled when the object becomes active again.
  icon.Owner().SetActive(false);
  Handle<Recorder>(icon).SetEnabled(false);
  icon.Owner().SetActive(true);
  Tap({270, 480});
  // Entry 0 is the enter event; entry 1 tells who took the press.
  EXPECT_EQ(Heard().at(1), "Down Panel") << "a disabled handler does not count";
}

// The veil covers the whole 540 by 960 area and is added after the button, so it is hit first. The
// button is not its child, so passing events up the parents can't reach it.
TEST_F(PointerRouting, ACanvasGroupThatBlocksStopsThePointerAndOneThatDoesNotLetsItThrough) {
  Handle<Recorder>(Box("Button", {270, 480}, {100, 100}));
  engine::ui::Image& veil = Box("Veil", {270, 480}, {540, 960});
  engine::ui::CanvasGroup& group = veil.Owner().AddComponent<engine::ui::CanvasGroup>();
  Tap({270, 480});
  EXPECT_TRUE(Heard().empty()) << "the veil catches the tap and handles nothing";

  group.SetBlocksRaycasts(false);
  Tap({270, 480});
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{"Enter Button", "Down Button", "Up Button", "Click Button", "Exit Button"}));
}

// The pointer goes down on Left and comes up over Right. Left still hears the release because it
// took the press, but neither box gets a click.
TEST_F(PointerRouting, AClickNeedsTheReleaseOnTheHandlerThatWasPressed) {
  Handle<Recorder>(Box("Left", {100, 400}, {100, 100}));
  Handle<Recorder>(Box("Right", {400, 400}, {100, 100}));
  Queue(PointerPhase::Down, {100, 400});
  Queue(PointerPhase::Move, {400, 400});
  Queue(PointerPhase::Up, {400, 400});
  Step();
  EXPECT_EQ(Heard(),
            (std::vector<std::string>{"Enter Left", "Down Left", "Exit Left", "Enter Right", "Up Left", "Exit Right"}));
}

// Entering a child also enters the row above it, child first. Sliding from A to B stays inside the
// row, so the row hears no exit until the release, which leaves B and then the row.
TEST_F(PointerRouting, EnterAndExitStopAtTheParentBothShare) {
  engine::ui::Image& row = Box("Row", {270, 400}, {500, 100});
  Handle<Recorder>(row);
  Handle<Recorder>(Box("A", {150, 400}, {100, 100}, row.GetRectTransform()));
  Handle<Recorder>(Box("B", {390, 400}, {100, 100}, row.GetRectTransform()));
  Queue(PointerPhase::Down, {150, 400});
  Step();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Enter A", "Enter Row", "Down A"}));
  Heard().clear();
  Queue(PointerPhase::Move, {390, 400});
  Queue(PointerPhase::Up, {390, 400});
  Step();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Exit A", "Enter B", "Up A", "Exit B", "Exit Row"}));
}

// An offset of (6, 4) from the press is still within the threshold, while (12, 9) passes it and
// starts the drag. That same move also gives the first drag event.
TEST_F(PointerRouting, DragDeltasAddUpToTheFingersMovement) {
  Dragger& dragger = Handle<Dragger>(Box("Area", {270, 480}, {540, 960}));
  const Vec2 start(100, 100);
  Queue(PointerPhase::Down, start);
  Queue(PointerPhase::Move, start + Vec2(3, 0));
  Queue(PointerPhase::Move, start + Vec2(6, 4));
  Step();
  EXPECT_TRUE(Heard().empty()) << "within the drag threshold nothing drags";

  Queue(PointerPhase::Move, start + Vec2(12, 9));
  Queue(PointerPhase::Move, start + Vec2(40, -25));
  Step();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"BeginDrag Area", "Drag Area", "Drag Area"}));
  EXPECT_TRUE(testing_support::VecNear(dragger.beganAt, start + Vec2(12, 9)));

  // The release lies (-4, -10) away from the last move. The total must still come to (31, -30),
  // measured from the press, so it includes both the movement before the drag began and this last
  // step.
  Queue(PointerPhase::Move, start + Vec2(35, -20));
  Queue(PointerPhase::Up, start + Vec2(31, -30));
  Step();
  EXPECT_EQ(Heard().back(), "EndDrag Area");
  EXPECT_TRUE(testing_support::VecNear(dragger.total, Vec2(31, -30)));
}

// Item spans y 430 to 530, so the pointer stays on it throughout and is released where it was
// pressed. The click is missing only because the list, another handler, began to drag. The way
// back from 520 to 480 gives the second drag event.
TEST_F(PointerRouting, ADragOfAnotherHandlerTakesTheClickAway) {
  engine::ui::Image& list = Box("List", {270, 480}, {400, 600});
  Handle<Dragger>(list);
  Handle<Recorder>(Box("Item", {270, 480}, {300, 100}, list.GetRectTransform()));
  Queue(PointerPhase::Down, {270, 480});
  Queue(PointerPhase::Move, {270, 520});
  Queue(PointerPhase::Up, {270, 480});
  Step();
  EXPECT_EQ(Heard(), (std::vector<std::string>{"Enter Item", "Down Item", "BeginDrag List", "Up Item", "Drag List",
                                               "Drag List", "EndDrag List", "Exit Item"}));
}

// The events of two pointers are interleaved. With one shared last position, the second pointer's
// press would spoil the first one's delta; followed apart, they total (0, 50) and (20, 0).
TEST_F(PointerRouting, FingersAreFollowedApart) {
  Dragger& left = Handle<Dragger>(Box("Left", {100, 480}, {200, 960}));
  Dragger& right = Handle<Dragger>(Box("Right", {440, 480}, {200, 960}));
  Input::QueuePointer(1, PointerPhase::Down, {100, 100});
  Input::QueuePointer(2, PointerPhase::Down, {440, 100});
  Input::QueuePointer(1, PointerPhase::Move, {100, 150});
  Input::QueuePointer(2, PointerPhase::Move, {460, 100});
  Input::QueuePointer(1, PointerPhase::Up, {100, 150});
  Input::QueuePointer(2, PointerPhase::Up, {460, 100});
  Step();
  EXPECT_TRUE(testing_support::VecNear(left.total, {0, 50}));
  EXPECT_TRUE(testing_support::VecNear(right.total, {20, 0}));
}

}  // namespace
