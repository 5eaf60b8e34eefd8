// The UI element bases and what is built on them: buttons that act when clicked, the toggle
// drawn as a slider, the displays of variables and the radial image.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "tests/game/ui/UiScreens.h"

namespace {

using Brenvik::Systems::Core::ReactiveVariables::FloatVariable;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using engine::Color;
using ui_screens::ScreenWorld;

// The base list ends in "]", so its last character is cut off and the raw string, which opens with
// a comma, carries the list on and closes it again. This holds only while "]" is the very last
// character of the base list; a trailing space or newline there would leave broken JSON.
const std::string kShared = std::string(ui_screens::kStates).substr(0, std::string(ui_screens::kStates).size() - 1) +
                            R"(,
    {"name": "Clicked", "type": "SimpleEvent"},
    {"name": "Number", "type": "IntVariable", "val": 0},
    {"name": "Seconds", "type": "FloatVariable", "val": 1.5},
    {"name": "RingMaterial", "type": "Material", "shader": "Unlit"}])";

// Puts the element under test on the parent and the Button on its child "Body", so the element has
// to search below itself to find it. The components text follows a RectTransform in the same list
// and must therefore start with a comma. With childActive false only "Body" starts inactive; the
// parent is still enabled.
std::string Labelled(const std::string& name, const std::string& components, bool childActive = true) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"})" + components +
         R"(], "children": [{"name": "Body", "active": )" + (childActive ? "true" : "false") +
         R"(, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})";
}

// Each element kind gets its own object, and "Nothing" has no Button anywhere below it, which must
// end in a log entry while the other elements go on working.
TEST(ButtonElements, ActOnClicksOfTheirButtonEvenOnAnInactiveChild) {
  ScreenWorld ui(Labelled("ToShop", R"(, {"type": "UIStateButton", "_state": "Shop"})", false) + "," +
                     Labelled("ToHome", R"(, {"type": "ChangeStateButton", "_state": "Home"})") + "," +
                     Labelled("Raise", R"(, {"type": "ButtonEventTrigger", "_event": "Clicked"})") + "," +
                     R"({"name": "Nothing", "components": [{"type": "RectTransform"}, {"type": "ChangeStateButton"}]})",
                 kShared);
  int raised = 0;
  ui.Asset<Brenvik::Systems::Core::Events::SimpleEvent>("Clicked").Subscribe(
      Brenvik::Systems::Core::Events::SimpleEvent::Handler::Function([&] { ++raised; }));
  auto click = [&](const std::string& name) {
    // Invokes the button's event directly instead of queuing a pointer, since an inactive "Body"
    // could not be hit on the screen.
    ui.Object(name + "/Body").GetComponent<engine::ui::Button>()->onClick.Invoke();
  };
  click("ToShop");
  EXPECT_EQ(ui.System().CurrentState(), &ui.State("Shop"));
  click("ToHome");
  EXPECT_EQ(ui.System().CurrentState(), &ui.State("Home"));
  click("Raise");
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(ui.World().Log().Contains(R"(ChangeStateButton on "Canvas/Nothing" has no button)"));

  // The current state is Home at this point, so arriving at Shop proves that the click handler is
  // attached again after the element was disabled and enabled.
  ui.Object("ToShop").SetActive(false);
  ui.Object("ToShop").SetActive(true);
  click("ToShop");
  EXPECT_EQ(ui.System().CurrentState(), &ui.State("Shop")) << "one subscription after enabling again";
}

// A toggle across the middle of the screen (x 170 to 370 at y 480) holding 1.
class Toggle : public ::testing::Test {
 protected:
  // The default screen is 540 by 960 and the toggle is 200 wide around its centre, which gives x
  // from 270 - 100 = 170 to 270 + 100 = 370. The slider starts at 1 with its handle at the right
  // end, and the toggle's background is the Image on its own object.
  Toggle()
      : ui_(R"({"name": "Toggle", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
                  {"type": "Slider", "handleRect": "Canvas/Toggle/Handle Area/Handle", "wholeNumbers": true, "value": 1},
                  {"type": "BetterToggle", "background": "Canvas/Toggle:Image", "activeColor": "#2ECC71",
                   "inactiveColor": "#555555"}],
                "children": [{"name": "Handle Area", "components": [)" +
            ui_screens::kStretched + R"(],
                  "children": [{"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]},
                                                                 {"type": "Image"}]}]}]})") {}

  // Queues the whole press, down and up, before a single frame, so one call is one complete click.
  // The y of 480 is the toggle's middle.
  void Press(float x) {
    engine::Input::QueuePointer(0, engine::PointerPhase::Down, {x, 480.0f});
    engine::Input::QueuePointer(0, engine::PointerPhase::Up, {x, 480.0f});
    ui_.Step(1);
  }
  engine::ui::Slider& Slider() { return *ui_.Object("Toggle").GetComponent<engine::ui::Slider>(); }
  Color Background() { return ui_.Object("Toggle").GetComponent<engine::ui::Image>()->GetColor(); }

  ScreenWorld ui_;
};

TEST_F(Toggle, APressFlipsItWhereverItLands) {
  // The bytes of the activeColor and inactiveColor in the fixture's data, as fractions of 255.
  const Color on = Color(0x2E / 255.0f, 0xCC / 255.0f, 0x71 / 255.0f);
  const Color off = Color(0x55 / 255.0f, 0x55 / 255.0f, 0x55 / 255.0f);
  // Each press lands at the end away from the handle, where the slider alone would jump to it.
  Press(190.0f);
  // The value before the press decides the result. If the slider first jumped to the pointer and
  // the toggle then flipped what it found, 1 would become 0 and then 1 again.
  EXPECT_EQ(Slider().Value(), 0.0f);
  EXPECT_EQ(Background(), off);
  Press(340.0f);
  EXPECT_EQ(Slider().Value(), 1.0f);
  EXPECT_EQ(Background(), on);
  // A flip on both down and up would cancel itself out and leave the 1 from the press before.
  Press(190.0f);
  EXPECT_EQ(Slider().Value(), 0.0f) << "on press, not release";
}

// White is neither of the toggle's two colours, so it marks whether the background was repainted:
// setting 1 over 1 must leave it, while going to 0 must replace it.
TEST_F(Toggle, SettingTheValueItHoldsTurnsNothing) {
  ui_.Object("Toggle").GetComponent<engine::ui::Image>()->SetColor(Color::White());
  Slider().SetValue(1.0f);
  EXPECT_EQ(Background(), Color::White());
  Slider().SetValue(0.0f);
  EXPECT_NE(Background(), Color::White());
}

// One row: the settings of a display, the number given to the variable, and the text expected. The
// context is pasted into JSON without escaping, so it must not hold quotes or backslashes.
struct DisplayCase {
  bool addOne;
  const char* context;
  int value;
  const char* text;
};

TEST(VariableDisplays, ShowTheValueInTheirContext) {
  // An empty context shows the bare number. INT_MAX with addOne gives 2147483648, so the addition
  // has to be done in something wider than int. Doubled braces stand for literal ones, which turns
  // "{{{0}}}" with 7 into "{7}". "{1}" asks for an argument that is not supplied, so that display
  // falls back to the bare number.
  const DisplayCase cases[] = {
      {true, "Level {0}", 4, "Level 5"},
      {true, "", 4, "5"},
      {false, "", 4, "4"},
      {false, "{0} coins", -3, "-3 coins"},
      {true, "", INT_MAX, "2147483648"},
      {false, "{{{0}}}", 7, "{7}"},
      {false, "Level {1}", 2, "2"},
  };
  std::string objects;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    if (i > 0) objects += ",";
    objects += R"({"name": "D)" + std::to_string(i) +
               R"(", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "editor"},
                   {"type": "DisplayIntVariable", "_variable": "Number", "_context": ")" +
               cases[i].context + R"(", "_addOne": )" + (cases[i].addOne ? "true" : "false") + "}]}";
  }
  ScreenWorld ui(objects, kShared);
  IntVariable& number = ui.Asset<IntVariable>("Number");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    // All the displays listen to the same variable, and only the one belonging to this row is
    // checked. The second and third rows set 4 again, which works even if an equal value is not
    // announced, because their displays already took it during the first row.
    number.SetValue(cases[i].value);
    EXPECT_EQ(ui.Object("D" + std::to_string(i)).GetComponent<engine::ui::Text>()->GetText(), cases[i].text);
  }
  // D6 is the row with "Level {1}", counted from zero.
  EXPECT_TRUE(ui.World().Log().Contains(R"(DisplayIntVariable on "Canvas/D6" has no valid context)"));
}

TEST(VariableDisplays, EachRefreshesAtItsOwnMoments) {
  // Built without ScreenWorld, whose constructor already steps one frame: the float display would
  // then have its text before the first check.
  testing_support::TestWorld world;
  world.Load(testing_support::TestData().Shared("shared/ui.json", kShared).Scene("Game", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Int", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "editor"},
                                       {"type": "UIText_IntVariableDisplay", "_variable": "Number"}]},
        {"name": "Float", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "editor"},
                                         {"type": "UIText_FloatVariableDisplay", "_variable": "Seconds", "_context": "{0} s"}]}]},
      {"name": "Sign", "components": [{"type": "TextMesh", "text": "editor"},
                                      {"type": "Text_FloatVariableDisplay", "_variable": "Seconds"}]}]})"));
  // Starts the scene without stepping a frame, so what can be seen next comes from enabling alone.
  world.Start(0);
  const engine::Transform& canvas = world.Scenes().ActiveScene().Root(0).GetTransform();
  auto text = [&](std::string_view path) {
    return canvas.Find(path)->Owner().GetComponent<engine::ui::Text>()->GetText();
  };
  const engine::TextMesh& sign = *world.Scenes().ActiveScene().Root(1).GetComponent<engine::TextMesh>();
  EXPECT_EQ(text("Int"), "0") << "when enabled";
  EXPECT_EQ(text("Float"), "editor") << "not before its first frame";
  world.StepFrames(1);
  EXPECT_EQ(text("Float"), "1.5 s");
  EXPECT_EQ(sign.Text(), "editor") << "until the variable first changes";
  // Both float displays are checked without another frame, so they must follow the change at once.
  // 0.25 is exact in binary and leaves no rounding in the text.
  world.Assets().Find<FloatVariable>("Seconds")->SetValue(0.25f);
  EXPECT_EQ(text("Float"), "0.25 s");
  EXPECT_EQ(sign.Text(), "0.25");
}

// The size is read back from the shared material asset, so the image has to write to that asset
// itself and not to a private copy.
TEST(RadialImage, TellsItsMaterialItsSizeWhenEnabled) {
  ScreenWorld ui(R"({"name": "Ring", "components": [{"type": "RectTransform", "sizeDelta": [120, 90]},
                      {"type": "RadialImage", "material": "RingMaterial"}]})",
                 kShared);
  const engine::Material& material = ui.Asset<engine::Material>("RingMaterial");
  EXPECT_EQ(material.GetFloat("_Width"), 120.0f);
  EXPECT_EQ(material.GetFloat("_Height"), 90.0f);
}

}  // namespace
