// What sits on screens: the dimmers that follow a screen and the bool variable activator that
// shows and hides objects inside one.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/core/Variables.h"
#include "tests/game/ui/UiScreens.h"

namespace {

using Brenvik::Systems::Core::ReactiveVariables::BoolVariable;
using ui_screens::ScreenJson;
using ui_screens::ScreenWorld;

// The image starts fully clear, and "_darkAlpha" is the alpha it reaches when its screen is open.
const std::string kDimmer =
    R"(, {"name": "Dimmer", "components": [{"type": "RectTransform"}, {"type": "Image", "color": "#00000000"},
                                          {"type": "UIMenuBehaviourFader", "_darkAlpha": 0.6}]})";
// Here the component sits on a parent without an image, and the picture is an inactive child, so
// the search for it has to include inactive objects. No target alpha is given; the test expects
// 0.5.
const std::string kFader =
    R"(, {"name": "Shade", "components": [{"type": "UIBehaviour_Fader"}],
         "children": [{"name": "Picture", "active": false, "components": [{"type": "RectTransform"},
                                                                           {"type": "Image", "color": "#00000000"}]}]})";

// Dereferences the component unchecked, so the path must name an object that has an image. The
// reference is good only while that object exists.
engine::ui::Image& ImageAt(ScreenWorld& screens, std::string_view path) {
  return *screens.Object(path).GetComponent<engine::ui::Image>();
}

TEST(MenuDimmer, DarkensWhileItsScreenIsOpenAndBlocksTouches) {
  ScreenWorld screens(ScreenJson({.name = "S", .content = kDimmer}));
  engine::ui::Image& dimmer = ImageAt(screens, "S/Content/Dimmer");
  screens.State("Home").Activate();
  // No frame has been stepped yet: touches are blocked before any darkening can be seen, so none
  // slips through to what lies below.
  EXPECT_TRUE(dimmer.RaycastTarget()) << "at once";
  screens.StepSeconds(0.4);
  EXPECT_NEAR(dimmer.GetColor().a, 0.6f, 1e-4f);

  screens.State("Shop").Activate();
  // 3 frames are 0.05 s, so the fade out has begun but not ended, and the block must still hold.
  screens.Step(3);
  EXPECT_TRUE(dimmer.RaycastTarget()) << "until the fade ends";
  screens.StepSeconds(0.4);
  EXPECT_FALSE(dimmer.RaycastTarget());
  EXPECT_NEAR(dimmer.GetColor().a, 0.0f, 1e-4f);
}

TEST(MenuDimmer, AReopeningWithinTheFadeKeepsBlockingTouches) {
  ScreenWorld screens(ScreenJson({.name = "S", .content = kDimmer}));
  engine::ui::Image& dimmer = ImageAt(screens, "S/Content/Dimmer");
  screens.State("Home").Activate();
  screens.StepSeconds(0.4);
  screens.State("Shop").Activate();
  // 6 frames are 0.1 s, still within the fade out. The end of that fade would switch the block
  // off; the 0.6 s after reopening give such a leftover completion time to strike if it had not
  // been dropped.
  screens.Step(6);
  screens.State("Home").Activate();
  screens.StepSeconds(0.6);
  EXPECT_TRUE(dimmer.RaycastTarget()) << "the earlier close's completion no longer applies";
  EXPECT_NEAR(dimmer.GetColor().a, 0.6f, 1e-4f);
}

TEST(MenuDimmer, CanFollowAnotherScreen) {
  ScreenWorld screens(
      ScreenJson({.name = "S"}) + "," +
      ScreenJson({.name = "Other",
                  .states = R"(["Shop"])",
                  .content = R"(, {"name": "Dimmer", "components": [{"type": "RectTransform"}, {"type": "Image"},
                      {"type": "UIMenuBehaviourFader", "_overrideBehaviour": true, "_overridenBehaviour": "Canvas/S"}]})"}));
  // "Home" opens "S", while the screen that holds the dimmer answers only to "Shop". The dimmer
  // has to go by the screen named in its override, not by the one it sits on.
  screens.State("Home").Activate();
  EXPECT_TRUE(ImageAt(screens, "Other/Content/Dimmer").RaycastTarget());
}

TEST(ScreenFader, FadesToHalfWithItsScreenAndLetsTouchesThroughAtOnceWhenClosed) {
  ScreenWorld screens(ScreenJson({.name = "S", .content = kFader}));
  engine::ui::Image& picture = ImageAt(screens, "S/Content/Shade/Picture");
  screens.State("Home").Activate();
  EXPECT_TRUE(picture.RaycastTarget());
  screens.StepSeconds(0.4);
  EXPECT_NEAR(picture.GetColor().a, 0.5f, 1e-4f) << "the first image below, found though inactive";
  screens.State("Shop").Activate();
  // The opposite order to the menu dimmer: touches pass as soon as the closing call returns, while
  // the picture still needs time to fade.
  EXPECT_FALSE(picture.RaycastTarget());
  screens.StepSeconds(0.4);
  EXPECT_NEAR(picture.GetColor().a, 0.0f, 1e-4f);
}

// A screen with a pop-up state over it; the activator inside shows "On" while the flag is true
// and "Off" while it is false, and "Both" (in both lists) follows the second rule.
class VariableActivator : public ::testing::Test {
 protected:
  VariableActivator()
      : screens_(ScreenJson({.name = "S", .content = R"(, {"name": "On"}, {"name": "Off"}, {"name": "Both"},
                                           {"name": "Switch", "components": [{"type": "BoolVariableActivator",
                                              "_variable": "Flag", "_activeObjects": ["Canvas/S/Content/On", "Canvas/S/Content/Both"],
                                              "_inactiveObjects": ["Canvas/S/Content/Off", "Canvas/S/Content/Both"]}]})"})) {
    // Counts each announcement, including one that repeats the current state; tests set the
    // counter back to 0 before the step they want to measure.
    screens_.System().onStateChanged.Add(
        engine::Callback<Brenvik::Systems::UI::UIState*>::Function([this](auto*) { ++announcements_; }));
  }

  // Reads the object's own flag, so the answer does not depend on whether its parents are active.
  bool Shown(const char* name) { return screens_.Object(std::string("S/Content/") + name).ActiveSelf(); }
  BoolVariable& Flag() { return screens_.Asset<BoolVariable>("Flag"); }

  ScreenWorld screens_;
  int announcements_ = 0;
};

TEST_F(VariableActivator, ShowsAndHidesByTheVariable) {
  // Nothing has set the flag yet: it starts false, and the activator has already applied that
  // value to its lists.
  EXPECT_FALSE(Shown("On"));
  EXPECT_TRUE(Shown("Off"));
  EXPECT_TRUE(Shown("Both"));
  Flag().SetValue(true);
  EXPECT_TRUE(Shown("On"));
  EXPECT_FALSE(Shown("Off"));
  EXPECT_FALSE(Shown("Both")) << "active exactly when the variable is false";
}

TEST_F(VariableActivator, ReappliesItsScreensStateOnlyWhileItIsCurrent) {
  screens_.State("Home").Activate();
  // Clears the count from activating "Home", so that only the effect of the flag is measured.
  announcements_ = 0;
  Flag().SetValue(true);
  EXPECT_EQ(announcements_, 0);
  // Two frames are about 0.033 s, past the 0.01 s delay; directly after SetValue() nothing has
  // been announced.
  screens_.Step(2);
  EXPECT_EQ(announcements_, 1) << "0.01 s later the screen's state is announced again";
  // "Home" was the first state, so nothing precedes it. Repeating it as an ordinary change would
  // store "Home" as the state before "Home".
  EXPECT_EQ(screens_.System().PrevState(), nullptr) << "without becoming its own previous state";

  // The pop-up's state is now current and the screen's own is not. Announcing "Home" again here
  // would take the pop-up away, so a change of the flag must switch the objects and leave the
  // state alone.
  screens_.State("Popup").Activate();
  announcements_ = 0;
  Flag().SetValue(false);
  screens_.Step(2);
  EXPECT_EQ(announcements_, 0);
  EXPECT_EQ(screens_.System().CurrentState(), &screens_.State("Popup")) << "the pop-up over the screen stays";
}

}  // namespace
