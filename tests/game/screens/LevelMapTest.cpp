// The level map (its icons and chapter pictures) and the debug screen's tools.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraMovement.h"
#include "game/core/Log.h"
#include "game/level/LevelsData.h"
#include "game/screens/ScreenTestData.h"
#include "game/screens/UICameraMove.h"
#include "game/screens/UICanvasButton.h"
#include "game/screens/UILevelIcon.h"
#include "game/screens/UI_EnvironmentButton.h"
#include "game/ui/UIState.h"
#include "game/ui/UISystem.h"

namespace {

using Brenvik::LevelButtonState;
using Brenvik::UILevelIcon;
using Brenvik::Systems::UI::UIState;
using Brenvik::Systems::UI::UISystem;
using screens_test::Screen;
using screens_test::ScreensWorld;

// A row of ten icons on the home page and ten on the win screen, each with its four looks.
std::string IconRow(bool winScreen) {
  // The four looks keep one order in buttonStates, buttonObjects and children. The component pairs
  // the first two lists by index, and LevelMap::Row() reads the children by index, so a change of
  // order must be made in all three.
  std::string icons;
  for (int i = 0; i < 10; ++i) {
    // The middle of each look's path below "Canvas/". It has to agree with the screen names "Home"
    // and "Win" that the fixture gives to Screen().
    const std::string name = std::string(winScreen ? "Win" : "Home") + "/Content/Icon " + std::to_string(i);
    if (i > 0) icons += ",";
    icons += R"({"name": "Icon )" + std::to_string(i) + R"(", "components": [{"type": "RectTransform"},
      {"type": "UILevelIcon", "_levelsData": "LevelsData", "_levelVariable": "CurrentLevel", "_index": )" +
             std::to_string(i) + R"(, "_winScreen": )" + (winScreen ? "true" : "false") +
             R"(, "buttonStates": ["Completed", "Current", "Next", "Boss"],
      "buttonObjects": ["Canvas/)" +
             name + R"(/Completed", "Canvas/)" + name + R"(/Current", "Canvas/)" + name + R"(/Next", "Canvas/)" + name +
             R"(/Boss"]}],
      "children": [{"name": "Completed", "active": false}, {"name": "Current", "active": false},
                   {"name": "Next", "active": false}, {"name": "Boss", "active": false}]})";
  }
  return icons;
}

// Both screens live in one world and share CurrentLevel, so a test can ask either for its row. The
// table has 30 levels, three full blocks of ten, and only level 17 ends with a boss.
class LevelMap : public ::testing::Test {
 protected:
  LevelMap()
      : ui(Screen("Home", "Homepage", IconRow(false)) + "," + Screen("Win", "LevelWin", IconRow(true)),
           screens_test::LevelTable(30, 3, {17})) {}

  // One letter per icon: C completed, U current, N next, B boss; ? when not exactly one look shows.
  std::string Row(const std::string& screen, int level) {
    // The level is set before the screen opens, as in play. Going through Settings first makes the
    // next activation a real change of state, even when the same screen was open for the previous
    // row.
    ui.Int("CurrentLevel").SetValue(level);
    ui.Asset<UIState>("Settings").Activate();
    ui.Asset<UIState>(screen == "Home" ? "Homepage" : "LevelWin").Activate();
    std::string row;
    for (int i = 0; i < 10; ++i) {
      engine::SceneObject& icon = ui.Object(screen + "/Content/Icon " + std::to_string(i));
      std::string shown;
      // The position in "CUNB" is the child index, so the letters must follow the order of the
      // children in IconRow().
      for (std::size_t look = 0; look < 4; ++look) {
        if (icon.Child(look).ActiveSelf()) shown += "CUNB"[look];
      }
      // An icon with no look or with several at once gives "?", so a look left on from an earlier
      // level fails the comparison.
      row += shown.size() == 1 ? shown[0] : '?';
    }
    return row;
  }

  ScreensWorld ui;
};

// Level 13 lies in the block from 10 to 19, so icon i stands for level 10 + i. Icons 0 to 2 are
// completed, icon 3 is current and icon 7, level 17, shows the boss.
TEST_F(LevelMap, TheIconsShowTheBlockOfTenAroundTheCurrentLevel) {
  EXPECT_EQ(Row("Home", 13), "CCCUNNNBNN") << "levels 10 to 19, level 17 ends with a boss";
  EXPECT_EQ(Row("Win", 13), "CCCCUNNBNN") << "on the win screen the level just won is completed";
  // The win screen treats 19 as completed, but keeps the block of the level just won instead of
  // moving on to 20. Level 17 shows as completed too: a boss look is only for a level still to
  // come.
  EXPECT_EQ(Row("Win", 19), "CCCCCCCCCC") << "the next level, 20, is in the next block";
  EXPECT_EQ(Row("Home", 0), "UNNNNNNNNN");
  EXPECT_EQ(Row("Home", -4), "UNNNNNNNNN") << "a negative level counts as level 0";
  // Index 3 in the block that starts at 10 gives 13. The numbers count from 0, like CurrentLevel.
  EXPECT_EQ(ui.Object("Home/Content/Icon 3").GetComponent<UILevelIcon>()->LevelNumber(13), 13);
}

// Row() is used here only to set level 13 and open the home page; its result is not needed.
TEST_F(LevelMap, AnOpenMapFollowsTheLevelWhenItChanges) {
  Row("Home", 13);
  // No state is activated after this, so the icons must react to the variable itself. Level 14 is
  // icon 4 of its block, and the mark must have left icon 3.
  ui.Int("CurrentLevel").SetValue(14);  // Continue: the home page opened before the level moved on
  std::string row;
  for (int i = 0; i < 10; ++i)
    row += ui.Object("Home/Content/Icon " + std::to_string(i) + "/Current").ActiveSelf() ? 'U' : '-';
  EXPECT_EQ(row, "----U-----");
}

TEST_F(LevelMap, LooksWithoutAStateOrStatesWithoutALookAreLeftWithAWarning) {
  UILevelIcon& icon = *ui.Object("Home/Content/Icon 2").GetComponent<UILevelIcon>();
  // Takes away the Boss object while its state stays in the list, which leaves four states for
  // three objects.
  icon.buttonObjects.pop_back();
  // The first three pairs must still work: icon 2 shows the current level, and the other icons are
  // not affected.
  EXPECT_EQ(Row("Home", 2), "CCUNNNNNNN");
  EXPECT_TRUE(ui.world.Log().Contains(
      ": UILevelIcon on \"Icon 2\": 4 button states but 3 button objects; the extra ones are left"));
}

// Two chapter pictures, the current level's and the next block's.
class Chapters : public ::testing::Test {
 protected:
  // The default of 25 ends the table in the middle of a block, so a level in the last block has no
  // next block to show.
  explicit Chapters(int levels = 25)
      : ui(Screen("Home", "Homepage",
                  R"({"name": "Chapters", "components": [{"type": "RectTransform"}, {"type": "UILevelProgressChapter",
                      "_levelsData": "LevelsData", "_currentLevel": "CurrentLevel",
                      "_currentChapter": "Canvas/Home/Content/Current", "_nextChapter": "Canvas/Home/Content/Next"}]},
                     {"name": "Current", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                     {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Image"}]})"),
           screens_test::LevelTable(levels)) {}

  // A picture that was never set has a null sprite, which reads as "none".
  std::string Shown(const std::string& which) {
    const engine::ui::Sprite* sprite =
        ui.Object("Home/Content/" + which).GetComponent<engine::ui::Image>()->GetSprite();
    return sprite != nullptr ? sprite->Name() : "none";
  }
  // The pictures are brought up to date when the home page opens. Leaving for Settings at the end
  // lets the next call open it again; the images keep their sprites, so they can still be read
  // afterwards.
  std::pair<std::string, std::string> At(int level) {
    ui.Int("CurrentLevel").SetValue(level);
    ui.Asset<UIState>("Homepage").Activate();
    ui.Asset<UIState>("Settings").Activate();
    return {Shown("Current"), Shown("Next")};
  }

  ScreensWorld ui;
};

// The next picture comes from the first entry of the next block: level 16 leads to entry 20 and
// level 3 to entry 10. Level 21 would need entry 30, which a table of 25 does not have, so it
// shows its own picture twice.
TEST_F(Chapters, TheNextPictureIsTheNextBlocksOrTheSameAtTheEndOfTheTable) {
  EXPECT_EQ(At(16), std::make_pair(std::string("Picture 16"), std::string("Picture 20")));
  EXPECT_EQ(At(21), std::make_pair(std::string("Picture 21"), std::string("Picture 21")))
      << "index 30 is beyond the table";
  EXPECT_EQ(At(3), std::make_pair(std::string("Picture 3"), std::string("Picture 10")));
  // Entry 1 is chosen first and the next block is worked out from it, so the second picture is
  // entry 10, not entry 30.
  EXPECT_EQ(At(25), std::make_pair(std::string("Picture 1"), std::string("Picture 10")))
      << "level 25 plays entry 1, like the level generator";
}

TEST_F(Chapters, AnEntryWithoutAPictureIsSkippedWithAWarning) {
  // Entry 20 is the one level 16 needs for its next picture. The current picture, from entry 16,
  // must still be shown.
  ui.Asset<Brenvik::LevelsData>("LevelsData").levels[20].chapter = nullptr;
  EXPECT_EQ(At(16), std::make_pair(std::string("Picture 16"), std::string("none"))) << "the next one is left as it was";
  EXPECT_TRUE(ui.world.Log().Contains(
      ": UILevelProgressChapter on \"Chapters\": level table entry 20 has no chapter picture; it is not shown"));
}

// The two hidden gestures: one on a button that moves the canvas, one that hides the scenery.
class FiveTaps : public ::testing::Test {
 protected:
  // The canvas button is given the root Canvas to move, while the environment button only sends
  // events. Both sit on the home page with a plain Button whose onClick the tests invoke.
  FiveTaps()
      : ui(Screen("Home", "Homepage",
                  R"({"name": "Canvas Button", "components": [{"type": "RectTransform"}, {"type": "Button"},
                      {"type": "UICanvasButton", "_canvas": "Canvas"}]},
                     {"name": "Environment Button", "components": [{"type": "RectTransform"}, {"type": "Button"},
                      {"type": "UI_EnvironmentButton", "_onDeactivateEnvironment": "DeactivateEnvironment",
                       "_onActivateEnvironment": "ActivateEnvironment", "_onStart": "Start"}]})")) {
    ui.world.StepSeconds(3.0);  // the first tap comes more than 2 s after the start
  }

  // Calls onClick directly, so a tap still arrives when the canvas has been moved away from the
  // pointer. The 0.5 s after each tap is well under the 2 s pause that would start the count
  // again.
  void Tap(const std::string& button, int times = 1) {
    for (int i = 0; i < times; ++i) {
      ui.Object("Home/Content/" + button).GetComponent<engine::ui::Button>()->onClick.Invoke();
      ui.world.StepSeconds(0.5);
    }
  }
  // The canvas is the first root object of the scene, and its y is what the gesture changes.
  float CanvasY() { return ui.world.Scenes().ActiveScene().Root(0).GetTransform().Position().y; }

  ScreensWorld ui;
};

// The starting height is read, not assumed, because the second gesture has to restore exactly that
// value.
TEST_F(FiveTaps, FiveQuickTapsMoveTheCanvasAwayAndFiveMoreBringItBack) {
  const float start = CanvasY();
  Tap("Canvas Button", 4);
  EXPECT_EQ(CanvasY(), start);
  // The fifth tap completes the gesture. The next five then count from the beginning and move the
  // canvas back.
  Tap("Canvas Button");
  EXPECT_EQ(CanvasY(), 10000.0f);
  Tap("Canvas Button", 5);
  EXPECT_EQ(CanvasY(), start);
}

TEST_F(FiveTaps, APauseOfMoreThanTwoSecondsStartsTheCountAgain) {
  const float start = CanvasY();
  Tap("Canvas Button", 4);
  // Tap() had already waited 0.5 s after the fourth tap, so the next one comes 2.6 s later, past
  // the limit.
  ui.world.StepSeconds(2.1);
  Tap("Canvas Button");
  // The late tap is not lost: it counts as the first of a new gesture. Three more make four, and
  // only the one after that moves the canvas.
  EXPECT_EQ(ui.Object("Home/Content/Canvas Button").GetComponent<Brenvik::UICanvasButton>()->Counter(), 1);
  Tap("Canvas Button", 3);
  EXPECT_EQ(CanvasY(), start) << "four taps of the new count";
  Tap("Canvas Button");
  EXPECT_EQ(CanvasY(), 10000.0f);
}

// Each five taps send one event, in turn: hide, show, hide. The counts are running totals, so they
// show that the other event was not sent as well.
TEST_F(FiveTaps, TheEnvironmentIsHiddenAndShownInTurnAndStartForgetsIt) {
  int* hidden = ui.Count("DeactivateEnvironment");
  int* shown = ui.Count("ActivateEnvironment");
  Tap("Environment Button", 5);
  EXPECT_EQ(*hidden, 1);
  Tap("Environment Button", 5);
  EXPECT_EQ(*shown, 1);
  Tap("Environment Button", 5);
  EXPECT_EQ(*hidden, 2);
  // The scenery is hidden at this point, so without Start the next gesture would show it and
  // *shown would become 2. Start clears the flag, and the gesture hides again.
  ui.Channel("Start").Invoke();
  EXPECT_FALSE(ui.Object("Home/Content/Environment Button").GetComponent<Brenvik::UI_EnvironmentButton>()->deactivated);
  Tap("Environment Button", 5);
  EXPECT_EQ(*hidden, 3) << "after Start the next gesture hides again";
  EXPECT_EQ(*shown, 1);
}

TEST(DebugScreen, TheLevelSelectorListsEveryLevelAndRestartsAtTheChosenOne) {
  // The selector makes one button for each table entry from the LevelButton template, as children
  // of its own object. The test finds the label as child 0 of each button, so the template must
  // keep it there.
  ScreensWorld ui(Screen("Debug", "DebugMenu",
                         R"({"name": "Levels", "components": [{"type": "RectTransform"}, {"type": "UI_LevelSelector",
                             "_currentLevel": "CurrentLevel", "_onRestart": "Restart",
                             "_characterCamera": "Canvas/Debug/Content/Character Camera",
                             "_levelButtonTemplate": "LevelButton", "_levelsData": "LevelsData"}]},
                            {"name": "Character Camera"},
                            {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Button"},
                             {"type": "UiDebugMenuClose", "_uiSystem": "UI"}]})"),
                  screens_test::LevelTable(7), "[]",
                  R"({"name": "LevelButton", "components": [{"type": "RectTransform"}, {"type": "Button"}],
                      "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
  int* restarts = ui.Count("Restart");
  // -1 is no level, so a restart that is never heard cannot look like the right answer.
  int levelAtRestart = -1;
  // Reads the level while the event is being sent. Reading it afterwards would not tell whether
  // the level was set before or after the restart.
  ui.Channel("Restart").Subscribe(
      engine::Callback<>::Function([&] { levelAtRestart = ui.Int("CurrentLevel").Value(); }));
  engine::SceneObject& list = ui.Object("Debug/Content/Levels");
  ASSERT_EQ(list.ChildCount(), 7u);
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < list.ChildCount(); ++i)
    labels.push_back(list.Child(i).Child(0).GetComponent<engine::ui::Text>()->GetText());
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));

  // Labels count from 1 and levels from 0: child 4 is labelled "5" and must set CurrentLevel to 4.
  list.Child(4).GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(ui.Int("CurrentLevel").Value(), 4);
  EXPECT_EQ(*restarts, 1);
  EXPECT_EQ(levelAtRestart, 4) << "the level is chosen before the restart rebuilds it";
  EXPECT_FALSE(ui.Object("Debug/Content/Character Camera").ActiveSelf());

  // Opens the home page before the debug menu, so that closing the menu has a known state to go
  // back to.
  ui.Asset<UIState>("Homepage").Activate();
  ui.Asset<UIState>("DebugMenu").Activate();
  ui.Object("Debug/Content/Close").GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(ui.Asset<UISystem>("UI").CurrentState(), &ui.Asset<UIState>("Homepage")) << "closing goes back";
}

TEST(DebugScreen, TheCameraSlidersSetOneAngleEach) {
  // The slider reaches the component by method name through onValueChanged, so renaming RotateX
  // means changing this text as well. The camera starts with a y angle of 30 so that a rotation
  // which resets the other angles is noticed.
  ScreensWorld ui(Screen("Debug", "DebugMenu",
                         R"({"name": "Pitch", "components": [{"type": "RectTransform"},
                             {"type": "Slider", "minValue": -90, "maxValue": 90,
                              "onValueChanged": [{"object": "Canvas/Debug/Content/Pitch:UICameraRotation", "method": "RotateX"}]},
                             {"type": "UICameraRotation", "camera": "Canvas/Debug/Content/Camera"}]},
                            {"name": "Camera", "transform": {"rotation": [0, 30, 0]}})"));
  // 20 lies within the slider's range of -90 to 90, so the angle arrives as given. The small
  // tolerance below is for float rounding.
  ui.Object("Debug/Content/Pitch").GetComponent<engine::ui::Slider>()->SetValue(20.0f);
  const engine::Vec3 angles = ui.Object("Debug/Content/Camera").GetTransform().EulerAngles();
  EXPECT_NEAR(angles.x, 20.0f, 1e-3f);
  EXPECT_NEAR(angles.y, 30.0f, 1e-3f) << "the other angles stay";
}

TEST(DebugScreen, TheOffsetButtonsNudgeTheRigAndShowWhereTheCameraIs) {
  // UICameraMove changes the offset of the CameraMovement on the rig, while the position it shows
  // is that of the camera below the rig. The last argument adds the events the rig names that the
  // other screen tests do not need.
  ScreensWorld ui(Screen("Debug", "DebugMenu",
                         R"({"name": "Offset", "components": [{"type": "RectTransform"}, {"type": "UICameraMove",
                             "amount": 0.5, "camera": "Canvas/Debug/Content/Rig", "_xPos": "Canvas/Debug/Content/X",
                             "_yPos": "Canvas/Debug/Content/Y", "_zPos": "Canvas/Debug/Content/Z"}]},
                            {"name": "X", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                            {"name": "Y", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                            {"name": "Z", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                            {"name": "Rig", "components": [{"type": "CameraMovement", "_onZoomIn": "ZoomIn",
                              "_onZoomOut": "ZoomOut", "_onRestart": "Restart", "_onContinue": "Continue",
                              "_onTankStopped": "TankStopped", "_onPlatformCleared": "PlatformCleared",
                              "_onTankDestroy": "TankDestroyed", "_onLevelComplete": "LevelComplete",
                              "_onGameplayStart": "GameplayStart", "_onTargetChange": "TargetChange"}],
                             "children": [{"name": "Camera", "tag": "MainCamera", "transform": {"position": [1.5, 2, 3]},
                                           "components": [{"type": "Camera"}]}]})"),
                  screens_test::LevelTable(1),
                  R"([{"name": "ZoomOut", "type": "SimpleEvent"}, {"name": "TankDestroyed", "type": "SimpleEvent"},
                      {"name": "TargetChange", "type": "SceneObjectEvent"}])");
  const auto text = [&](const char* name) {
    return ui.Object(std::string("Debug/Content/") + name).GetComponent<engine::ui::Text>()->GetText();
  };
  Brenvik::UICameraMove& move = *ui.Object("Debug/Content/Offset").GetComponent<Brenvik::UICameraMove>();
  // The position is read from the object, so the expected texts do not depend on the rig leaving
  // the camera at the place written in the JSON.
  const engine::Vec3 camera = ui.Object("Debug/Content/Rig/Camera").GetTransform().Position();
  Brenvik::CameraMovement& rig = *ui.Object("Debug/Content/Rig").GetComponent<Brenvik::CameraMovement>();
  const engine::Vec3 before = rig.TargetOffset();
  // Called directly, because the test has no button wired to it. It must fill the texts before any
  // move is made.
  move.Activated();
  EXPECT_EQ(text("X"), Brenvik::Systems::Utility::Log::Text(camera.x));
  EXPECT_EQ(text("Z"), Brenvik::Systems::Utility::Log::Text(camera.z));
  // The flag gives the direction of a step of 0.5. One step up in x and two down in z change the
  // offset by (0.5, 0, -1).
  move.MoveX(true);
  move.MoveZ(false);
  move.MoveZ(false);
  EXPECT_EQ(rig.TargetOffset(), before + engine::Vec3(0.5f, 0.0f, -1.0f));
  EXPECT_EQ(text("Y"), Brenvik::Systems::Utility::Log::Text(camera.y));
}

TEST(DebugScreen, TheShowroomButtonLoadsSceneOne) {
  // Built on TestWorld directly, because this test needs two scenes of its own.
  testing_support::TestWorld world;
  world
      .Load(testing_support::TestData()
                .Scene("Game",
                       R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
                    "children": [{"name": "Showroom", "components": [{"type": "RectTransform"}, {"type": "Button"},
                                  {"type": "UI_CPIButton"}]}]}]})")
                .Scene("Showroom", R"({"objects": [{"name": "Tanks"}]})"))
      .Start(0);
  // Child 0 of the canvas is the showroom button. The order of the Scene() calls gives the build
  // indices, so "Showroom" is scene 1.
  world.Scenes().ActiveScene().Root(0).Child(0).GetComponent<engine::ui::Button>()->onClick.Invoke();
  // The new scene is checked after a frame, once the load has taken effect.
  world.StepFrames(1);
  EXPECT_EQ(world.Scenes().ActiveScene().BuildIndex(), 1);
  EXPECT_EQ(world.Scenes().ActiveScene().Root(0).Name(), "Tanks");
}

}  // namespace
