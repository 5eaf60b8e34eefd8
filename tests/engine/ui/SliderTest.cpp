// Sliders: the value, its notifications, dragging, and the fill and handle showing it.

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Slider.h"
#include "support/MathExpect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Input;
using engine::PointerPhase;
using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::Slider;
using engine::ui::SliderDirection;

// Anchored to the parent's opposite corners with no offset and no extra size, so the new rectangle
// coincides with its parent and follows it when it is resized.
RectTransform& Stretched(const std::string& name, RectTransform& parent) {
  RectTransform& rect = RectTransform::Create(name, &parent);
  rect.SetLayout(Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
  return rect;
}

// A 200 × 20 slider across the middle of the screen (x 170 to 370 at y 480) with a fill and a
// 20 × 20 handle.
template <class Control = Slider>
class SliderOnCanvas {
 public:
  // Fill and handle each sit in an area as large as the slider body, so an anchor of 0 to 1 along
  // the slider spans the full 200 pixels and a value v lies at x = 170 + 200v. The listener is
  // added last, after the rectangles are set, and it captures this object, so a copy of the
  // fixture would still report to the original's list.
  SliderOnCanvas() {
    engine::ui::Image& background = canvas_.AddImage("Slider", {270, 480}, {200, 20});
    RectTransform& body = *background.GetRectTransform();
    fill_ = &Stretched("Fill", Stretched("Fill Area", body));
    handle_ = &RectTransform::Create("Handle", &Stretched("Handle Area", body));
    handle_->SetSizeDelta({20, 20});
    slider_ = &body.Owner().AddComponent<Control>();
    slider_->SetFillRect(fill_);
    slider_->SetHandleRect(handle_);
    slider_->onValueChanged.AddListener(
        engine::Callback<float>::Function([this](float value) { heard_.push_back(value); }));
  }

  Control& Get() { return *slider_; }
  RectTransform& Fill() { return *fill_; }
  RectTransform& Handle() { return *handle_; }
  // Returned by reference so that a test can clear the list between steps.
  std::vector<float>& Heard() { return heard_; }
  // Pointer events queued beforehand reach the slider during this frame; several of them may be
  // handled in the same one.
  void Step() { canvas_.World().StepFrames(1); }

 private:
  ui_testing::CanvasWorld canvas_;
  RectTransform* fill_ = nullptr;
  RectTransform* handle_ = nullptr;
  Control* slider_ = nullptr;
  std::vector<float> heard_;
};

TEST(Slider, ListenersHearOnlyRealChanges) {
  SliderOnCanvas<> on;
  Slider& slider = on.Get();
  struct Step {
    const char* what;
    void (*act)(Slider&);
    float value;
    std::vector<float> heard;
  };
  // The rows share one slider and run in order, each starting from the value the row before left.
  // The lower maximum clamps 1.0 to 0.6; raising it to 10 then leaves 0.6 alone and silent, and
  // only the switch to whole numbers rounds it to 1, hence a single notification. Moving or
  // removing a row changes what later rows should expect.
  const Step steps[] = {
      {"a new value", [](Slider& s) { s.SetValue(0.5f); }, 0.5f, {0.5f}},
      {"the same value", [](Slider& s) { s.SetValue(0.5f); }, 0.5f, {}},
      {"without notifying", [](Slider& s) { s.SetValueWithoutNotify(0.8f); }, 0.8f, {}},
      {"past the maximum", [](Slider& s) { s.SetValue(2.0f); }, 1.0f, {1.0f}},
      {"past the maximum again", [](Slider& s) { s.SetValue(5.0f); }, 1.0f, {}},
      {"a lower maximum", [](Slider& s) { s.SetMaxValue(0.6f); }, 0.6f, {0.6f}},
      {"whole numbers", [](Slider& s) { s.SetMaxValue(10.0f), s.SetWholeNumbers(true); }, 1.0f, {1.0f}},
      {"rounding", [](Slider& s) { s.SetValue(2.4f); }, 2.0f, {2.0f}},
      {"rounding to the same", [](Slider& s) { s.SetValue(2.3f); }, 2.0f, {}},
      {"below the minimum", [](Slider& s) { s.SetValue(-3.0f); }, 0.0f, {0.0f}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Emptied before each act, so the comparison below sees only what this row caused.
    on.Heard().clear();
    step.act(slider);
    EXPECT_FLOAT_EQ(slider.Value(), step.value);
    EXPECT_EQ(on.Heard(), step.heard);
  }
}

TEST(Slider, APressOnTheTrackJumpsThereAndADragFollowsFromTheFirstMove) {
  SliderOnCanvas<> on;
  // 220 is 50 pixels in from the left edge at 170, and 50 / 200 = 0.25.
  Input::QueuePointer(0, PointerPhase::Down, {220, 480});
  on.Step();
  EXPECT_FLOAT_EQ(on.Get().Value(), 0.25f);
  // A move of two pixels already counts: (222 - 170) / 200 = 0.26. The next gives 150 / 200 =
  // 0.75, and 500 lies past the right edge at 370, so it clamps to 1. The change of y has no
  // effect on a horizontal slider, and the release adds no notification.
  Input::QueuePointer(0, PointerPhase::Move, {222, 480});
  Input::QueuePointer(0, PointerPhase::Move, {320, 470});
  Input::QueuePointer(0, PointerPhase::Move, {500, 470});
  Input::QueuePointer(0, PointerPhase::Up, {500, 470});
  on.Step();
  EXPECT_EQ(on.Heard(), (std::vector<float>{0.25f, 0.26f, 0.75f, 1.0f}));
}

TEST(Slider, TheHandleIsDraggedFromWhereItWasTaken) {
  SliderOnCanvas<> on;
  // Silently puts the handle's centre at x 270, so it covers 260 to 280 and the press at 276 takes
  // it 6 pixels off centre.
  on.Get().SetValueWithoutNotify(0.5f);
  Input::QueuePointer(0, PointerPhase::Down, {276, 484});
  on.Step();
  EXPECT_TRUE(on.Heard().empty()) << "taking the handle does not move it";
  // Twenty pixels are 20 / 200 = 0.1 of the range, so 0.5 becomes 0.6. If the 6 pixel offset were
  // dropped, the value would jump to (296 - 170) / 200 = 0.63.
  Input::QueuePointer(0, PointerPhase::Move, {296, 484});
  on.Step();
  EXPECT_FLOAT_EQ(on.Get().Value(), 0.6f);
}

TEST(Slider, AControlThatCannotBeUsedIgnoresThePointer) {
  SliderOnCanvas<> on;
  on.Get().SetInteractable(false);
  // The same press sets a usable slider to 0.25, so silence here comes from the control being
  // switched off.
  Input::QueuePointer(0, PointerPhase::Down, {220, 480});
  Input::QueuePointer(0, PointerPhase::Move, {300, 480});
  on.Step();
  EXPECT_TRUE(on.Heard().empty());
}

TEST(Slider, TheFillAndTheHandleShowTheValueAlongTheDirection) {
  SliderOnCanvas<> on;
  struct Case {
    SliderDirection direction;
    Vec2 fillMin;
    Vec2 fillMax;
    Vec2 handleAnchor;
  };
  // The handle keeps its own anchor across the direction.
  const Case cases[] = {{SliderDirection::LeftToRight, {0, 0}, {0.3f, 1}, {0.3f, 0.5f}},
                        {SliderDirection::RightToLeft, {0.7f, 0}, {1, 1}, {0.7f, 0.5f}},
                        {SliderDirection::BottomToTop, {0, 0}, {1, 0.3f}, {0.7f, 0.3f}},
                        {SliderDirection::TopToBottom, {0, 0.7f}, {1, 1}, {0.7f, 0.7f}}};
  // Set once; from here only the direction changes, so the fill and handle must be laid out again
  // by SetDirection itself. The cases depend on their order: right to left leaves the handle's x
  // anchor at 0.7, which both vertical cases then expect to find untouched.
  on.Get().SetValue(0.3f);
  for (const Case& c : cases) {
    on.Get().SetDirection(c.direction);
    EXPECT_TRUE(testing_support::VecNear(on.Fill().AnchorMin(), c.fillMin));
    EXPECT_TRUE(testing_support::VecNear(on.Fill().AnchorMax(), c.fillMax));
    EXPECT_TRUE(testing_support::VecNear(on.Handle().AnchorMin(), c.handleAnchor));
  }
  on.Get().SetDirection(SliderDirection::LeftToRight);
  // Checks where the handle really ends up, not just its anchor: 170 + 60 = 230.
  EXPECT_NEAR(on.Handle().GetTransform().Position().x, 170.0f + 0.3f * 200.0f, 1e-3f);
}

// A two-position switch that flips on every press instead of following the pointer.
class FlipSwitch : public Slider {
 public:
  // Ignores where the press landed and does not call the base class, so the value can only go to
  // one end or the other. SetValue still notifies the listeners.
  void OnPointerDown(const engine::ui::PointerEventData&) override { SetValue(Value() < 0.5f ? 1.0f : 0.0f); }
  // Left empty to keep the base class from following the pointer; otherwise the move to x 360
  // would set (360 - 170) / 200 = 0.95.
  void OnDrag(const engine::ui::PointerEventData&) override {}
};

TEST(Slider, SubclassesTakeOverThePointerHooks) {
  SliderOnCanvas<FlipSwitch> on;
  for (int press = 0; press < 3; ++press) {
    // Plain slider behaviour would give 0.025 for this press, so hearing 1, 0, 1 shows that the
    // overrides handled all three.
    Input::QueuePointer(0, PointerPhase::Down, {175, 480});
    Input::QueuePointer(0, PointerPhase::Move, {360, 480});
    Input::QueuePointer(0, PointerPhase::Up, {360, 480});
    on.Step();
  }
  EXPECT_EQ(on.Heard(), (std::vector<float>{1.0f, 0.0f, 1.0f}));
}

}  // namespace
