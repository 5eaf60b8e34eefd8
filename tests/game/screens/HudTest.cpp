// The heads-up display of play: the missile button's locks, the bullet row and its refill, the
// health bar, the stage dots.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "game/level/LevelsData.h"
#include "game/screens/ScreenTestData.h"
#include "game/screens/UILevelStages.h"
#include "game/screens/UIZoomButton.h"
#include "game/screens/UI_BulletsLayout.h"
#include "game/ui/UIState.h"

namespace {

using screens_test::FloatVariable;
using screens_test::Screen;
using screens_test::ScreensWorld;

// UI_BulletsLayout takes these two as its _bullet and _emptyBullet, and Row() looks "Loaded" up by
// name, so a renamed sprite has to change in all three places.
const std::string kSprites = R"([{"name": "Loaded", "type": "Sprite"}, {"name": "Spent", "type": "Sprite"}])";

// The missile button fills the screen; its ring reloads in 1 s.
class ZoomButton : public ::testing::Test {
 protected:
  // The ring is a child lying over the button's own Image, so its raycastTarget is off and presses
  // reach the button. The asset names in the JSON are the ones the tests later invoke through
  // ui.Channel().
  ZoomButton()
      : ui(Screen("Play", "MainGameplay",
                  R"({"name": "Zoom", "components": [)" + screens_test::kStretched +
                      R"(, {"type": "Image"}, {"type": "UIZoomButton", "_onZoomIn": "ZoomIn",
                        "_onPlatformCleared": "PlatformCleared", "_onTankStop": "TankStopped", "_lockEvent": "LockEvent",
                        "_onLevelComplete": "LevelComplete", "_unlockEvent": "UnlockEvent",
                        "_stroke": "Canvas/Play/Content/Zoom/Ring", "_reloadTime": 1.0}],
                      "children": [{"name": "Ring", "components": [{"type": "RectTransform"},
                        {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "raycastTarget": false}]}]})")),
        zooms(ui.Count("ZoomIn")) {}

  // Down and up are queued together at one point and handled in the same frame. Each click
  // therefore also moves the clock on by one frame, which matters while the ring is filling.
  void Click() {
    engine::Input::QueuePointer(0, engine::PointerPhase::Down, {270.0f, 480.0f});
    engine::Input::QueuePointer(0, engine::PointerPhase::Up, {270.0f, 480.0f});
    ui.world.StepFrames(1);
  }
  // Leaves the button reloaded but still locked, because no TankStopped has been sent. The 1.2 s
  // outlasts the _reloadTime of 1.0, and the 0.6 s gives the gameplay screen time to open before a
  // press is tried.
  void OpenGameplay() {
    ui.world.StepSeconds(1.2);  // the reload display of the first enabling is over
    ui.Asset<Brenvik::Systems::UI::UIState>("MainGameplay").Activate();
    ui.world.StepSeconds(0.6);
  }
  // 0 is an empty ring and 1 a full one. The tests compare the two ends exactly, but only put
  // bounds on a value in between.
  float Ring() { return ui.Object("Play/Content/Zoom/Ring").GetComponent<engine::ui::Image>()->FillAmount(); }

  // Must stay declared before zooms, whose initializer calls ui.Count().
  ScreensWorld ui;
  // Points at a running count of ZoomIn, so a test reads it again after each click instead of
  // asking for a new one.
  int* zooms;
};

// The expected count runs 0, 1, 1, 1, 1: a click adds one only after a stop that nothing has taken
// back.
TEST_F(ZoomButton, UsableOncePerStopOfTheTank) {
  OpenGameplay();
  EXPECT_EQ(Ring(), 1.0f) << "the screen opens with the ring full";
  Click();
  EXPECT_EQ(*zooms, 0) << "locked until the tank stops";

  // The reload is already over here, so the stop unlocks the button at once and no time has to
  // pass before the click.
  ui.Channel("TankStopped").Invoke();
  Click();
  EXPECT_EQ(*zooms, 1);
  EXPECT_EQ(Ring(), 0.0f) << "the missile is spent";
  Click();
  EXPECT_EQ(*zooms, 1) << "one missile per stop";

  ui.Channel("TankStopped").Invoke();
  EXPECT_EQ(Ring(), 1.0f) << "the next stop fills the ring again";
  // The stop just above had unlocked the button again, so a count that stays at 1 means the clear
  // took that unlock away.
  ui.Channel("PlatformCleared").Invoke();
  Click();
  EXPECT_EQ(*zooms, 1) << "a cleared platform locks it";
  // Another stop comes first, so that LevelComplete also meets an unlocked button.
  ui.Channel("TankStopped").Invoke();
  ui.Channel("LevelComplete").Invoke();
  Click();
  EXPECT_EQ(*zooms, 1) << "so does the completed level";
}

// The lock comes after the stop and wins over it, without using up the missile.
TEST_F(ZoomButton, TheTutorialLockBlocksClicks) {
  OpenGameplay();
  ui.Channel("TankStopped").Invoke();
  ui.Channel("LockEvent").Invoke();
  Click();
  EXPECT_EQ(*zooms, 0);
  EXPECT_EQ(Ring(), 1.0f) << "the ring stays full";
  // No second TankStopped is sent, so the click that follows counts only if the earlier stop was
  // remembered through the lock.
  ui.Channel("UnlockEvent").Invoke();
  Click();
  EXPECT_EQ(*zooms, 1);
}

TEST_F(ZoomButton, AStopDuringTheReloadWaitsForTheRingToFill) {
  OpenGameplay();
  engine::SceneObject& button = ui.Object("Play/Content/Zoom");
  // Only a new enabling starts the reload display again; OpenGameplay() had let the first one run
  // out.
  button.SetActive(false);
  button.SetActive(true);  // enabled again: the reload display starts over
  EXPECT_EQ(Ring(), 0.0f);
  ui.Channel("TankStopped").Invoke();
  Click();
  EXPECT_EQ(*zooms, 0) << "still reloading";
  // Halfway through the 1 s reload. Click() has already used up a frame, so the fill is not
  // exactly 0.5.
  ui.world.StepSeconds(0.5);
  EXPECT_GT(Ring(), 0.0f);
  EXPECT_LT(Ring(), 1.0f);
  // 0.5 + 0.6 = 1.1 s passes the reload time. The click that follows works without another stop,
  // since the one sent during the reload was kept.
  ui.world.StepSeconds(0.6);
  EXPECT_EQ(Ring(), 1.0f);
  Click();
  EXPECT_EQ(*zooms, 1) << "the full ring unlocks it";
}

// Ten bullets that refill within 2.1 s.
class BulletRow : public ::testing::Test {
 protected:
  // The last argument is the icon template, named by _bulletTemplate. It starts with the Loaded
  // sprite, so a fresh row reads as full.
  BulletRow()
      : ui(Screen("Play", "MainGameplay",
                  R"({"name": "Bullets", "components": [{"type": "RectTransform"}, {"type": "UI_BulletsLayout",
                      "_onRestart": "Restart", "_onContinue": "Continue", "_onPlatformClear": "PlatformCleared",
                      "_numberOfBullets": "NumberOfBullets", "_maxBullets": "MaxBullets", "_reloadTime": "ReloadTime",
                      "_bulletTemplate": "Bullet", "_emptyBullet": "Spent", "_bullet": "Loaded"}]})"),
           screens_test::LevelTable(1), kSprites,
           R"({"name": "Bullet", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "Loaded"}]})") {}

  // "L" for a loaded icon, "." for a spent one.
  std::string Row() {
    // Sprites are compared by address, so any icon that does not hold the Loaded asset itself
    // reads as ".", even one with no sprite. The first character is icon 0.
    std::string row;
    for (const auto& icon : Layout().Bullets())
      row += icon->GetSprite() == &ui.Asset<engine::ui::Sprite>("Loaded") ? 'L' : '.';
    return row;
  }
  Brenvik::UI_BulletsLayout& Layout() {
    return *ui.Object("Play/Content/Bullets").GetComponent<Brenvik::UI_BulletsLayout>();
  }
  // The argument is the number of bullets left, not the number fired. Tests that empty the row
  // count down one at a time, as a gun would.
  void Shoot(int left) { ui.Int("NumberOfBullets").SetValue(left); }

  ScreensWorld ui;
};

// From ten, the counts 9 and 8 turn icons 9 and 8 to spent, which leaves eight L and two dots.
TEST_F(BulletRow, ShotsEmptyTheRowFromItsEnd) {
  EXPECT_EQ(Row(), "LLLLLLLLLL") << "one icon per round of the magazine";
  Shoot(9);
  Shoot(8);
  EXPECT_EQ(Row(), "LLLLLLLL..");
  ui.Channel("Restart").Invoke();
  EXPECT_EQ(Row(), "LLLLLLLLLL") << "a restart shows it full at once";
}

// One shot is fired first, so the new row must be built full and not inherit the spent icon.
TEST_F(BulletRow, ANewTanksMagazineMakesTheRowAgainFull) {
  Shoot(9);
  ui.Int("MaxBullets").SetValue(4);  // the tank's gun is made after the HUD
  EXPECT_EQ(Row(), "LLLL");
  // The layout's own list has four icons at once, but the replaced objects stay children until the
  // frame ends. ChildCount() is right only after this step.
  ui.world.StepFrames(1);
  EXPECT_EQ(ui.Object("Play/Content/Bullets").ChildCount(), 4u) << "the old icons have gone";
  // Setting the same size again must not add icons to the row or leave spent ones in it.
  ui.Int("MaxBullets").SetValue(4);
  EXPECT_EQ(Row(), "LLLL");
}

TEST_F(BulletRow, AnEmptyMagazineRefillsStepByStepOnTheGameClock) {
  for (int left = 9; left >= 1; --left) Shoot(left);
  EXPECT_EQ(Row(), "L.........");
  // Reaching 0 is what starts the refill, and its first step falls at time 0. Row() therefore
  // never shows ten dots here.
  Shoot(0);
  EXPECT_EQ(Row(), "L.........") << "the last shot empties icon 0 and the refill fills it again at once";
  // Steps of (2.1 - 0.1) / 10 = 0.2 s: icon k fills at 0.2 k.
  std::vector<std::string> seen;
  // seen[k] is taken after 0.2 (k + 1) s, when icons 0 to k + 1 are loaded: two at seen[0], six at
  // seen[4], all ten at seen[8].
  for (int step = 1; step <= 10; ++step) {
    ui.world.StepSeconds(0.2);
    seen.push_back(Row());
  }
  EXPECT_EQ(seen[0], "LL........");
  EXPECT_EQ(seen[4], "LLLLLL....");
  EXPECT_EQ(seen[8], "LLLLLLLLLL") << "full after 1.8 s";
}

TEST_F(BulletRow, AClearedPlatformRefillsAndANewShotStopsTheRefill) {
  for (int left = 9; left >= 5; --left) Shoot(left);
  ui.Channel("PlatformCleared").Invoke();
  // Icons 0 and 1 are due by 0.3 s, and both were loaded already, so the row looks unchanged
  // although the refill is running.
  ui.world.StepSeconds(0.3);
  EXPECT_EQ(Row(), "LLLLL.....") << "the refill runs from the start of the row";
  Shoot(4);
  // Left running, the refill would have reached icon 6 by 1.3 s and shown seven loaded icons, so
  // four show that the shot ended it.
  ui.world.StepSeconds(1.0);
  EXPECT_EQ(Row(), "LLLL......") << "a shot stops the refill where it was";
}

// The row accepts counts from 0 to its size. Neither 12 nor -1 may change an icon, and -1 must not
// pass for an empty magazine.
TEST_F(BulletRow, ACountOutsideTheRowIsSkippedWithAWarning) {
  Shoot(12);
  Shoot(-1);
  EXPECT_EQ(Row(), "LLLLLLLLLL");
  EXPECT_TRUE(
      ui.world.Log().Contains(": UI_BulletsLayout on \"Bullets\": 12 bullets left is outside its row of 10 icons"));
  EXPECT_TRUE(
      ui.world.Log().Contains(": UI_BulletsLayout on \"Bullets\": -1 bullets left is outside its row of 10 icons"));
}

TEST(HealthBar, FollowsTheTanksHealthAndShowsEmptyWithoutAFullHealth) {
  ScreensWorld ui(Screen("Play", "MainGameplay",
                         R"({"name": "Health", "components": [{"type": "RectTransform"}, {"type": "UIPlayerHealth",
                             "_playerHealth": "PlayerHealth", "_playerCurrentHealth": "PlayerCurrentHealth",
                             "_fill": "Canvas/Play/Content/Fill"}]},
                            {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled"}]})"));
  engine::ui::Image& fill = *ui.Object("Play/Content/Fill").GetComponent<engine::ui::Image>();
  // Switched off before any change, so the bar can follow the health only if its listener does not
  // depend on the object being active.
  ui.Object("Play/Content/Health").SetActive(false);
  // The bar shows current over full health: 4 of 10 is 0.4.
  ui.Int("PlayerCurrentHealth").SetValue(4);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.4f) << "heard while its object is inactive";
  ui.Int("PlayerHealth").SetValue(0);
  ui.Int("PlayerCurrentHealth").SetValue(0);
  EXPECT_EQ(fill.FillAmount(), 0.0f) << "0 of 0 is an empty bar, not NaN";
  // The full health is valid again, so this checks the lower bound alone: -3 of 10 must show as 0,
  // not -0.3.
  ui.Int("PlayerHealth").SetValue(10);
  ui.Int("PlayerCurrentHealth").SetValue(-3);
  EXPECT_EQ(fill.FillAmount(), 0.0f);
}

// The row of stage dots; the dot template's child 1 is the boss marker (unless `withMarker` is false).
class StageDots : public ::testing::Test {
 protected:
  // Shine takes child 0 in both forms, so without Boss the dot has no child 1 at all. Boss starts
  // inactive and shows only when the row switches it on.
  static std::string DotTemplate(bool withMarker) {
    return std::string(R"({"name": "Dot", "components": [{"type": "RectTransform"}, {"type": "Image"}],
                           "children": [{"name": "Shine"})") +
           (withMarker ? R"(, {"name": "Boss", "active": false})" : "") + "]}";
  }
  static std::string Stages() {
    return Screen("Play", "MainGameplay",
                  R"({"name": "Stages", "components": [{"type": "RectTransform"}, {"type": "UILevelStages",
                      "_onPlatformClear": "PlatformCleared", "_onLevelComplete": "LevelComplete", "_onSystemInit": "SystemInit",
                      "_completeColor": "#00FF00", "_nextColor": "#808080", "_levelsData": "LevelsData",
                      "_currentLevel": "CurrentLevel", "_uiStageTemplate": "Dot"}]})");
  }

  // The world is passed in because each test builds its own, with a different level table or dot
  // template.
  static Brenvik::UILevelStages& Row(ScreensWorld& ui) {
    return *ui.Object("Play/Content/Stages").GetComponent<Brenvik::UILevelStages>();
  }
  // #00FF00 in Stages() is exactly Color(0, 1, 0). Any other colour reads as "o", not just the
  // grey of a stage still to come.
  static std::string Colours(ScreensWorld& ui) {
    std::string colours;
    for (const auto& dot : Row(ui).Stages()) colours += dot->GetColor() == engine::Color(0, 1, 0) ? 'x' : 'o';
    return colours;
  }
};

// The table has three levels of four stages, and only level 0 ends with a boss.
TEST_F(StageDots, ABossLevelMarksItsLastStageAndEveryClearColoursOneMore) {
  ScreensWorld ui(Stages(), screens_test::LevelTable(3, 4, {0}), "[]", DotTemplate(true));
  ASSERT_EQ(Colours(ui), "oooo");
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(Row(ui).Stages()[i]->Owner().Child(1).ActiveSelf(), i == 3) << i;
  }
  // Three clears colour the first three dots; the fourth is coloured by LevelComplete, not by a
  // fourth clear.
  for (int i = 0; i < 3; ++i) ui.Channel("PlatformCleared").Invoke();
  EXPECT_EQ(Colours(ui), "xxxo");
  ui.Channel("LevelComplete").Invoke();
  EXPECT_EQ(Colours(ui), "xxxx");
  ui.Channel("LevelComplete").Invoke();
  EXPECT_EQ(Colours(ui), "xxxx") << "more stages done than dots changes nothing";

  // The row is rebuilt on SystemInit, so the level has to be set before it. Level 1 has no boss,
  // so the marker on dot 3 must be off again.
  ui.Int("CurrentLevel").SetValue(1);
  ui.Channel("SystemInit").Invoke();
  EXPECT_EQ(Colours(ui), "oooo") << "rebuilt for the next level";
  EXPECT_FALSE(Row(ui).Stages()[3]->Owner().Child(1).ActiveSelf());
  ui.world.StepFrames(1);
  EXPECT_EQ(Row(ui).Owner().ChildCount(), 4u) << "the old row has gone";
}

TEST_F(StageDots, TheRowFollowsTheLevelGeneratorsEntryOfTheTable) {
  struct Case {
    int entries;
    int level;
    int dots;  // the table's entry i carries i + 1 stages, so the dots tell the entry
  };
  // A level inside the table uses its own entry: level 29 of 30 gives 30 dots. Levels 30 and 31
  // are past the end and use entry 1, so 2 dots. With a single entry, level 5 falls back to entry
  // 0, and so does the negative level -3.
  for (const Case& c : {Case{30, 30, 2}, Case{30, 31, 2}, Case{30, 29, 30}, Case{1, 5, 1}, Case{7, -3, 1}}) {
    std::string table = screens_test::LevelTable(c.entries);
    for (int i = c.entries - 1; i >= 0; --i) {
      // This must match the text LevelTable() writes, character for character: if find() fails,
      // replace() throws std::out_of_range. The closing quote after the number keeps "Chapter 1"
      // from matching "Chapter 10".
      const std::string from = R"("chapter": "Chapter )" + std::to_string(i) +
                               R"(", "environment": "Env", "platforms": [], "platformsWithEnemies": 3)";
      // Drops the final 3 of the matched text and puts i + 1 there, so entry 29 gets 30 stages.
      table.replace(table.find(from), from.size(), from.substr(0, from.size() - 1) + std::to_string(i + 1));
    }
    ScreensWorld ui(Stages(), table, R"([{"name": "Level", "type": "IntVariable"}])", DotTemplate(true));
    ui.Int("CurrentLevel").SetValue(c.level);
    ui.Channel("SystemInit").Invoke();
    EXPECT_EQ(Row(ui).Stages().size(), static_cast<std::size_t>(c.dots)) << c.entries << " entries, level " << c.level;
  }
}

TEST_F(StageDots, FaultsOfTheDataAreSkippedWithAMessage) {
  {
    // Both levels have a boss but the template has no child 1. The two dots must still be made;
    // only the marker is left out.
    ScreensWorld ui(Stages(), screens_test::LevelTable(2, 2, {0, 1}), "[]", DotTemplate(false));
    EXPECT_EQ(Row(ui).Stages().size(), 2u);
    EXPECT_TRUE(ui.world.Log().Contains(": UILevelStages on \"Stages\": the stage dot has no boss marker (child 1)"));
  }
  {
    // With no stages there is no last dot to mark, so the boss flag must not lead to an index of
    // -1.
    ScreensWorld ui(Stages(), screens_test::LevelTable(2, 0, {0}), "[]", DotTemplate(true));
    EXPECT_TRUE(Row(ui).Stages().empty());
    EXPECT_TRUE(ui.world.Log().Contains(
        ": UILevelStages on \"Stages\": a boss level without a stage; no boss marker is shown"));
  }
  {
    // An empty table has no entry to fall back on, not even entry 0, so the row stays empty.
    ScreensWorld ui(Stages(), R"([{"name": "LevelsData", "type": "LevelsData", "levels": []}])", "[]",
                    DotTemplate(true));
    EXPECT_TRUE(Row(ui).Stages().empty());
    EXPECT_TRUE(
        ui.world.Log().Contains(": UILevelStages on \"Stages\": the level table has no levels; level 0 is not shown"));
  }
}

}  // namespace
