// The screens' flow on the level's life, the buttons that act once per opening, and the settings
// switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/screens/ScreenTestData.h"
#include "game/screens/UIHomepageBackground.h"
#include "game/ui/UIState.h"
#include "game/ui/UISystem.h"
#include "support/ScratchDataDirectory.h"

namespace {

using Brenvik::Systems::UI::UIState;
using Brenvik::Systems::UI::UISystem;
using screens_test::BoolEvent;
using screens_test::BoolVariable;
using screens_test::Screen;
using screens_test::ScreensWorld;

// UIManager ties the level's events to the screens: LevelEnd picks the win or fail state, and
// Start, Restart and Continue lead to the home page. The analytics sink writes its events to the
// log, where the tests look for them.
const std::string kManager = R"([
    {"name": "Analytics", "type": "AnalyticsSink"},
    {"name": "UIManager", "type": "UIManager", "_onContinue": "Continue", "_onRestart": "Restart",
     "_onLevelEnd": "LevelEnd", "_onStart": "Start", "_mainGameplay": "MainGameplay", "_levelWin": "LevelWin",
     "_levelFailed": "LevelFailed", "_homepage": "Homepage", "_levelVariable": "CurrentLevel",
     "_analytics": "Analytics"}])";

// Wraps a screen button's own component together with the Image and Button it works with. The name
// becomes the last part of the path given to Click().
std::string Button(const std::string& name, const std::string& component) {
  return R"({"name": ")" + name + R"(", "components": [)" + screens_test::kStretched +
         R"(, {"type": "Image"}, {"type": "Button"}, )" + component + "]}";
}

// Home (its background), gameplay, win (Continue) and fail (Restart), each filling the screen.
const std::string kFlowScreens =
    Screen("Home", "Homepage",
           R"({"name": "Background", "components": [)" + screens_test::kStretched +
               R"(, {"type": "Image"}, {"type": "UIHomepageBackground", "_onGameplayStart": "GameplayStart",
                    "_mainGameplay": "MainGameplay"}]})",
           "", "FromLeft") +
    "," + Screen("Play", "MainGameplay", "") + "," +
    Screen("Win", "LevelWin", Button("Continue", R"({"type": "UIButton_Continue", "_onContinue": "Continue"})")) + "," +
    Screen("Fail", "LevelFailed", Button("Restart", R"({"type": "UIButton_Restart", "_onRestart": "Restart"})"));

// Most tests check the current state straight after an event, since the state changes at once and
// only the screens' animations take time.
class ScreenFlow : public ::testing::Test {
 protected:
  ScreenFlow() : ui(kFlowScreens, screens_test::LevelTable(7), kManager) {}

  // States are compared by address with the assets from State(), so a test checks which asset is
  // current, not just a name.
  UIState* Current() { return ui.Asset<UISystem>("UI").CurrentState(); }
  UIState* State(const std::string& name) { return &ui.Asset<UIState>(name); }
  // Sends a real pointer press, because the home page background has no Button whose onClick could
  // be invoked.
  void Tap() {
    engine::Input::QueuePointer(0, engine::PointerPhase::Down, {270.0f, 480.0f});
    engine::Input::QueuePointer(0, engine::PointerPhase::Up, {270.0f, 480.0f});
    ui.world.StepFrames(1);
  }
  // Invokes the button without any pointer, so it reaches a button even after its screen has been
  // left.
  void Click(const std::string& path) { ui.Object(path).GetComponent<engine::ui::Button>()->onClick.Invoke(); }

  // Declared before ui, so it is set up before the world starts and is removed only after the
  // world has gone.
  testing_support::ScratchDataDirectory data{"screen-flow"};
  ScreensWorld ui;
};

TEST_F(ScreenFlow, LevelEndOpensTheWinOrFailScreenAndReportsTheLevel) {
  struct Case {
    bool won;
    int level;
    const char* state;
    const char* line;
  };
  // The log keeps growing over the cases, but each pair of event and level is different, so an
  // earlier line cannot satisfy a later case. Level 0 must be reported as 0, not left out.
  for (const Case& c : {Case{true, 3, "LevelWin", R"(: Analytics: level_completed {"level":3})"},
                        Case{false, 5, "LevelFailed", R"(: Analytics: failed {"level":5})"},
                        Case{true, 0, "LevelWin", R"(: Analytics: level_completed {"level":0})"}}) {
    ui.Int("CurrentLevel").SetValue(c.level);
    ui.Asset<BoolEvent>("LevelEnd").Invoke(c.won);
    EXPECT_EQ(Current(), State(c.state)) << c.level;
    EXPECT_TRUE(ui.world.Log().Contains(c.line)) << c.line;
  }
}

TEST_F(ScreenFlow, StartRestartAndContinueBringTheHomePageBack) {
  for (const char* channel : {"Start", "Restart", "Continue"}) {
    // Leaves the home page before each event; otherwise the second and third rounds would pass
    // without the event doing anything.
    State("LevelWin")->Activate();
    ui.Channel(channel).Invoke();
    EXPECT_EQ(Current(), State("Homepage")) << channel;
  }
}

TEST_F(ScreenFlow, APressOnTheHomePageStartsPlayOncePerOpening) {
  int* starts = ui.Count("GameplayStart");
  UIState* stateWhenHeard = nullptr;
  // Stores the state current at the moment of the event. By the time Tap() returns, the state has
  // already moved on to the gameplay.
  ui.Channel("GameplayStart").Subscribe(engine::Callback<>::Function([&] { stateWhenHeard = Current(); }));
  ui.Channel("Start").Invoke();
  ui.world.StepSeconds(0.6);  // the home page slides in
  Tap();
  EXPECT_EQ(*starts, 1);
  EXPECT_EQ(stateWhenHeard, State("Homepage")) << "GameplayStart is heard before the HUD is asked for";
  EXPECT_EQ(Current(), State("MainGameplay"));
  // Only one frame has passed since the first press, so the page can still be hit and must ignore
  // the press itself.
  Tap();  // the home page is still on its way out
  EXPECT_EQ(*starts, 1) << "a double press starts the level once";

  // Opening the page again is what lets it accept a press again. As before, 0.6 s covers the slide
  // in.
  ui.Channel("Restart").Invoke();
  ui.world.StepSeconds(0.6);
  Tap();
  EXPECT_EQ(*starts, 2) << "the home page opened again, so a press starts again";
}

// The first click already leads back to the home page, but Click() still reaches the button. The
// button must therefore remember that it has acted, and forget it when its screen opens again.
TEST_F(ScreenFlow, ContinueAndRestartActOncePerOpeningOfTheirScreen) {
  int* continues = ui.Count("Continue");
  int* restarts = ui.Count("Restart");
  State("LevelWin")->Activate();
  Click("Win/Content/Continue");
  Click("Win/Content/Continue");
  EXPECT_EQ(*continues, 1) << "a double click must not skip a level";
  State("LevelWin")->Activate();
  Click("Win/Content/Continue");
  EXPECT_EQ(*continues, 2);

  State("LevelFailed")->Activate();
  Click("Fail/Content/Restart");
  Click("Fail/Content/Restart");
  EXPECT_EQ(*restarts, 1);
  EXPECT_EQ(Current(), State("Homepage"));
}

// The settings screen's two switches and its buttons.
class SettingsSwitches : public ::testing::Test {
 protected:
  // Builds the JSON of one switch: a Slider that takes only whole numbers, so 0 is off and 1 is
  // on, with a handle in its own area. The overload with one argument finds the finished object.
  static std::string Switch(const std::string& name, const std::string& component) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
                {"type": "Slider", "handleRect": "Canvas/Settings/Content/)" +
           name + R"(/Handle Area/Handle", "wholeNumbers": true, "value": 1}, )" + component +
           R"(], "children": [{"name": "Handle Area", "components": [)" + screens_test::kStretched +
           R"(], "children": [{"name": "Handle", "components": [{"type": "RectTransform", "sizeDelta": [80, 80]},
                {"type": "Image"}]}]}]})";
  }
  // The part after the colon names a component, so the background is the Image on the switch's own
  // object, which takes the active or inactive colour.
  static std::string Toggle(const std::string& type, const std::string& field, const std::string& variable,
                            const std::string& name) {
    return R"({"type": ")" + type + R"(", ")" + field + R"(": ")" + variable +
           R"(", "background": "Canvas/Settings/Content/)" + name +
           R"(:Image", "activeColor": "#2ECC71", "inactiveColor": "#555555"})";
  }

  explicit SettingsSwitches(bool muted = true)
      : ui(Screen("Settings", "Settings",
                  Switch("Sound", Toggle("UISoundsToggle", "_muted", "Muted", "Sound")) + "," +
                      Switch("Blood", Toggle("UIBloodToggle", "_isBloodActivated", "BloodActivated", "Blood"))),
           screens_test::LevelTable(1), R"([{"name": "Seen", "type": "IntVariable", "val": 0}])") {
    // Set once the world is already running, so a test that needs the switch to read this value
    // has to call Reopen().
    ui.Asset<BoolVariable>("Muted").SetValue(muted);
  }

  engine::SceneObject& Switch(const std::string& name) { return ui.Object("Settings/Content/" + name); }
  // Enabling the object makes the toggle read its setting again, as opening the screen would.
  void Reopen() {
    Switch("Sound").SetActive(false);
    Switch("Sound").SetActive(true);
  }

  ScreensWorld ui;
};

TEST_F(SettingsSwitches, OpenedWithSoundOnTheSwitchShowsOnAndTheSettingStays) {
  int writes = 0;
  BoolVariable& muted = ui.Asset<BoolVariable>("Muted");
  // Added after the constructor has set Muted, so only the writes made by reopening are counted.
  muted.onValueChanged.Add(engine::Callback<>::Function([&] { ++writes; }));
  Reopen();
  EXPECT_TRUE(muted.Value());
  EXPECT_EQ(Switch("Sound").GetComponent<engine::ui::Slider>()->Value(), 1.0f);
  EXPECT_EQ(writes, 0) << "a switch already in place writes nothing";
  // The active colour #2ECC71 given in Toggle(), with each pair of hex digits divided by 255.
  EXPECT_EQ(Switch("Sound").GetComponent<engine::ui::Image>()->GetColor(),
            engine::Color(0x2E / 255.0f, 0xCC / 255.0f, 0x71 / 255.0f));

  // The slider stands at 1, so this time reopening has to move it to 0. That move writes the
  // setting too, and must write the same false back.
  muted.SetValue(false);
  Reopen();
  EXPECT_FALSE(muted.Value()) << "moving the switch to off writes off back";
  EXPECT_EQ(Switch("Sound").GetComponent<engine::ui::Slider>()->Value(), 0.0f);
}

TEST_F(SettingsSwitches, FlippingASwitchWritesItsSetting) {
  BoolVariable& blood = ui.Asset<BoolVariable>("BloodActivated");
  engine::ui::Slider& slider = *Switch("Blood").GetComponent<engine::ui::Slider>();
  // Off and then on, so that both directions are seen to reach the variable.
  slider.SetValue(0.0f);
  EXPECT_FALSE(blood.Value());
  slider.SetValue(1.0f);
  EXPECT_TRUE(blood.Value());
  EXPECT_TRUE(ui.Asset<BoolVariable>("Muted").Value()) << "each switch writes its own setting";
}

}  // namespace
