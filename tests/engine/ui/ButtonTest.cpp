// Buttons: clicks wired in data and added in code, whether they can be used, and their tint.

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Input;
using engine::PointerPhase;
using engine::Vec2;
using engine::ui::Button;

// Queues press and release together, so a single frame handles both and the click is over when
// this returns.
void Tap(testing_support::TestWorld& world, const Vec2& at) {
  Input::QueuePointer(0, PointerPhase::Down, at);
  Input::QueuePointer(0, PointerPhase::Up, at);
  world.StepFrames(1);
}

// A 200 × 100 button in the middle of the screen.
class ButtonOnCanvas : public ::testing::Test {
 protected:
  ButtonOnCanvas()
      : image_(canvas_.AddImage("Button", {270, 480}, {200, 100})), button_(image_.Owner().AddComponent<Button>()) {
    button_.onClick.AddListener(engine::Callback<>::Function([this] { ++clicks_; }));
  }

  // canvas_ comes first because the image is made from it, and button_ after image_ because it
  // goes on the same object; members are initialised in this order, whatever the initialiser list
  // says.
  ui_testing::CanvasWorld canvas_;
  engine::ui::Image& image_;
  Button& button_;
  int clicks_ = 0;
};

TEST_F(ButtonOnCanvas, AClickRunsTheListenersOnlyWhileTheButtonCanBeUsed) {
  Tap(canvas_.World(), {270, 480});
  EXPECT_EQ(clicks_, 1);

  button_.SetInteractable(false);
  Tap(canvas_.World(), {270, 480});
  EXPECT_EQ(clicks_, 1);
  // The tint follows the flag; the disabled button shows it even though the tap itself had no
  // effect.
  EXPECT_EQ(image_.Tint(), button_.DisabledColor());

  button_.SetInteractable(true);
  // The group sits on the canvas, above the button. The button's own flag is on again by now, so
  // both have to allow it before a click counts.
  engine::ui::CanvasGroup& group = canvas_.CanvasRect().Owner().AddComponent<engine::ui::CanvasGroup>();
  group.SetInteractable(false);
  EXPECT_EQ(image_.Tint(), button_.DisabledColor()) << "a group that cannot be used greys its controls";
  Tap(canvas_.World(), {270, 480});
  EXPECT_EQ(clicks_, 1);

  group.SetInteractable(true);
  EXPECT_EQ(image_.Tint(), button_.NormalColor());
  Tap(canvas_.World(), {270, 480});
  EXPECT_EQ(clicks_, 2);
}

TEST_F(ButtonOnCanvas, ThePressedTintShowsWhileThePointerIsDownOverTheButton) {
  Input::QueuePointer(0, PointerPhase::Down, {270, 480});
  canvas_.World().StepFrames(1);
  EXPECT_EQ(image_.Tint(), button_.PressedColor());
  // The button covers x 170 to 370 and y 430 to 530, so y 700 is off it and (300, 490) is on it
  // again.
  Input::QueuePointer(0, PointerPhase::Move, {270, 700});
  canvas_.World().StepFrames(1);
  EXPECT_EQ(image_.Tint(), button_.NormalColor()) << "slid off";
  Input::QueuePointer(0, PointerPhase::Move, {300, 490});
  canvas_.World().StepFrames(1);
  EXPECT_EQ(image_.Tint(), button_.PressedColor()) << "back on";
  // Leaving and coming back does not cancel the press: released over the button, it still makes
  // the one click.
  Input::QueuePointer(0, PointerPhase::Up, {300, 490});
  canvas_.World().StepFrames(1);
  EXPECT_EQ(image_.Tint(), button_.NormalColor());
  EXPECT_EQ(clicks_, 1);
}

TEST(ControlData, ClicksAndValueChangesCallMethodsWiredByName) {
  testing_support::TestWorld world;
  // A listener is named in data by the object's path, a method and, if wanted, a fixed argument;
  // after a colon the path can name a component. The button passes its fixed false to the lamp,
  // while the slider's entry has no argument and hands on the value it changed to.
  world.Load(testing_support::TestData().Scene("Main", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Lamp", "components": [{"type": "RectTransform"}]},
        {"name": "Ring", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled",
                                         "fillMethod": "Radial360", "fillAmount": 1}]},
        {"name": "Switch", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [200, 100]},
          {"type": "Image"},
          {"type": "Button", "pressedColor": "#808080",
           "onClick": [{"object": "Canvas/Lamp", "method": "SetActive", "arg": false}]}]},
        {"name": "Volume", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 40]},
          {"type": "Image"},
          {"type": "Slider", "handleRect": "Canvas/Volume/Handle Area/Handle", "value": 1,
           "onValueChanged": [{"object": "Canvas/Ring:Image", "method": "SetFillAmount"}]}],
         "children": [{"name": "Handle Area", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                              "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                       "children": [{"name": "Handle", "components": [{"type": "RectTransform"}]}]}]}]}]})"));
  world.Start();
  engine::SceneObject& canvas = *world.Scenes().ActiveScene().Roots()[0];
  const engine::SceneObject& lamp = canvas.GetTransform().Find("Lamp")->Owner();
  const auto& ring = *canvas.GetTransform().Find("Ring")->Owner().GetComponent<engine::ui::Image>();
  const Button& button = *canvas.GetTransform().Find("Switch")->Owner().GetComponent<Button>();
  EXPECT_EQ(button.PressedColor(), Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f));

  // The switch sits 200 above the middle of the screen: 480 + 200 = 680.
  Tap(world, {270, 680});
  EXPECT_FALSE(lamp.ActiveSelf());
  // The slider is 200 wide around x 270, from 170 to 370; a tap at 220 sets it to 50 / 200 = 0.25,
  // which the ring takes as its fill.
  Tap(world, {220, 480});
  EXPECT_FLOAT_EQ(ring.FillAmount(), 0.25f);
}

}  // namespace
