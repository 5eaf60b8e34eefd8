// The pay for won levels, the gifts at level numbers, the bar towards the next gift and the coin
// burst of the win screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Image.h"
#include "game/core/Event.h"
#include "game/core/Variables.h"
#include "game/progress/CurrencyAnimation.h"
#include "game/progress/CurrencyHandler.h"
#include "game/progress/GiftHandler.h"
#include "game/progress/GiftSystem.h"
#include "game/progress/StoredGameData.h"
#include "game/progress/TankGift.h"
#include "game/progress/UITankFill.h"
#include "game/ui/UIBehaviour_Component.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::GiftSystem;
using Brenvik::TankGift;
using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using testing_support::TestData;
using testing_support::TestWorld;

// Counts log entries equal to the whole line; an entry that merely contains it does not count.
long Logged(TestWorld& world, const std::string& line) {
  const std::vector<std::string> lines = world.Log().Texts();
  return std::count(lines.begin(), lines.end(), line);
}

// `list` is pasted in unquoted, so it has to be a JSON array naming gifts declared above it. Zero
// plays a part only where the list names it.
std::string Gifts(const std::string& list) {
  return R"([
    {"name": "LevelEnd", "type": "BoolEvent"},
    {"name": "CurrentLevel", "type": "IntVariable", "val": 0},
    {"name": "Currency", "type": "IntVariable", "val": 0},
    {"name": "CurrencyHandler", "type": "CurrencyHandler", "_onLevelComplete": "LevelEnd", "_currency": "Currency",
     "_winAmount": 100},
    {"name": "Fox", "type": "TankGift", "level": 5, "_tank": 1, "_tankName": "FOX"},
    {"name": "Bear", "type": "TankGift", "level": 10, "_tank": 2, "_tankName": "BEAR"},
    {"name": "Zero", "type": "Gift", "level": 0},
    {"name": "GiftSystem", "type": "GiftSystem", "_currentLevel": "CurrentLevel", "gifts": )" +
         list + "}]";
}

class Progress : public ::testing::Test {
 protected:
  explicit Progress(const std::string& gifts = R"(["Fox", "Bear"])") {
    world.Load(TestData().Shared("shared/progress.json", Gifts(gifts))).Start();
  }
  IntVariable& Int(const std::string& name) { return *world.Assets().Find<IntVariable>(name); }
  GiftSystem& System() { return *world.Assets().Find<GiftSystem>("GiftSystem"); }
  TankGift& Gift(const std::string& name) { return *world.Assets().Find<TankGift>(name); }

  TestWorld world;
};

TEST_F(Progress, AWonLevelPaysOnceALostOneNothing) {
  BoolEvent& levelEnd = *world.Assets().Find<BoolEvent>("LevelEnd");
  levelEnd.Invoke(false);
  EXPECT_EQ(Int("Currency").Value(), 0);
  levelEnd.Invoke(true);
  EXPECT_EQ(Int("Currency").Value(), 100);
  levelEnd.Invoke(true);
  EXPECT_EQ(Int("Currency").Value(), 200) << "once per raise";
}

TEST_F(Progress, ThePayStopsAtTheLargestAmountInsteadOfWrappingToADebt) {
  // Leaves room for 40 of the 100 paid, so a plain sum would overflow and the amount has to be
  // clamped.
  Int("Currency").SetValue(INT_MAX - 40);
  world.Assets().Find<BoolEvent>("LevelEnd")->Invoke(true);
  EXPECT_EQ(Int("Currency").Value(), INT_MAX);
  // INT_MAX + INT_MIN is -1, still in range; the second call would fall below INT_MIN and shows
  // the clamp at the lower end.
  world.Assets().Find<Brenvik::CurrencyHandler>("CurrencyHandler")->AddCurrency(INT_MIN);
  world.Assets().Find<Brenvik::CurrencyHandler>("CurrencyHandler")->AddCurrency(INT_MIN);
  EXPECT_EQ(Int("Currency").Value(), INT_MIN);
}

TEST_F(Progress, TheNextGiftIsTheFirstAtOrAfterTheLevelAndADueOneIsUnlocked) {
  struct Case {
    int level;
    int next;
    bool foxUnlocked;
  };
  // The cases share one world, so their order matters. Level 3 finds Fox at 5 still ahead, level 5
  // makes it due, and level 6 moves on to Bear at 10 while Fox keeps its flag. No gift is left at
  // 11, so the level itself comes back.
  for (const Case& c : {Case{3, 5, false}, Case{5, 5, true}, Case{6, 10, true}, Case{11, 11, true}}) {
    Int("CurrentLevel").SetValue(c.level);
    EXPECT_EQ(System().GetNextGift(), c.next) << c.level;
    EXPECT_EQ(Gift("Fox").unlocked, c.foxUnlocked) << c.level;
  }
  // The levels jump from 6 to 11, so Bear's level 10 is never the current one. Unlocking needs an
  // exact match, not a level beyond the gift's.
  EXPECT_FALSE(Gift("Bear").unlocked) << "a gift whose level was passed is never looked at";
  EXPECT_EQ(Logged(world, "Tank unlocked"), 1);
}

// GetNextGift() does more than look up: a call at the gift's level unlocks and logs even when the
// flag is already set, so the effect comes once per call.
TEST_F(Progress, OpeningTheWinScreenTwiceAtTheGiftsLevelUnlocksItAgain) {
  Int("CurrentLevel").SetValue(5);
  System().GetNextGift();
  System().GetNextGift();
  EXPECT_TRUE(Gift("Fox").unlocked);
  EXPECT_EQ(Logged(world, "Tank unlocked"), 2);
}

class NoGifts : public Progress {
 protected:
  NoGifts() : Progress("[]") {}
};

// With an empty list the number falls back to the current level, but there is no gift to return,
// so callers of NextGift() have to expect null.
TEST_F(NoGifts, TheNextGiftIsTheLevelItself) {
  Int("CurrentLevel").SetValue(7);
  EXPECT_EQ(System().GetNextGift(), 7);
  EXPECT_EQ(System().NextGift(), nullptr);
  EXPECT_EQ(Logged(world, "Tank unlocked"), 0);
}

TEST_F(Progress, TheSaveKeepsAGiftsFlagButNotItsAuthoredSettings) {
  StoredGameData stored;
  stored._dataVariables = {&Gift("Fox")};
  Gift("Fox").unlocked = true;
  // The gift's data is itself JSON text stored as a string, hence the escaped inner quotes.
  EXPECT_EQ(stored.Save(), R"({"Fox":"{\"unlocked\":true}"})");
  Gift("Fox").unlocked = false;
  // Level 99 and tank 7 stand beside the flag. They are ignored without making the load
  // incomplete, so the authored 5 and 1 remain.
  EXPECT_EQ(stored.Load(R"({"Fox":"{\"unlocked\":true,\"level\":99,\"_tank\":7}"})"),
            StoredGameData::LoadResult::Applied);
  EXPECT_TRUE(Gift("Fox").unlocked);
  EXPECT_EQ(Gift("Fox").level, 5) << "an older save does not move the gift";
  EXPECT_EQ(Gift("Fox").Tank(), 1);
}

// The bar towards the next gift: one second to fill.
class FillBar : public ::testing::Test {
 protected:
  // The image starts at 0.3, so a bar that was not emptied on opening would be noticed.
  explicit FillBar(const std::string& gifts = R"(["Fox", "Bear"])") {
    world
        .Load(
            TestData()
                .Shared("shared/progress.json", Gifts(gifts))
                .Scene("Win",
                       R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
                      "children": [{"name": "Bar", "components": [{"type": "RectTransform"},
                        {"type": "Image", "imageType": "Filled", "fillAmount": 0.3},
                        {"type": "UITankFill", "_animationDuration": 1.0, "_currentLevel": "CurrentLevel"},
                        {"type": "GiftHandler", "_giftSystem": "GiftSystem"}]}]}]})"))
        .Start();
  }
  float Open(int level) {
    world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(level);
    Bar().GetComponent<Brenvik::GiftHandler>()->Activated();
    return Fill();
  }
  engine::SceneObject& Bar() { return world.Scenes().ActiveScene().Root(0).Child(0); }
  float Fill() { return Bar().GetComponent<engine::ui::Image>()->FillAmount(); }

  TestWorld world;
};

TEST_F(FillBar, FillsFromEmptyTowardsTheNextGiftOnEveryOpening) {
  struct Case {
    int level;
    float fill;
  };
  // The target is the level divided by the next gift's level: 3/5 = 0.6, 5/5 = 1, 6/10 = 0.6.
  // Beyond Bear the next gift is the level itself, so 12/12 = 1.
  for (const Case& c : {Case{3, 0.6f}, Case{5, 1.0f}, Case{6, 0.6f}, Case{12, 1.0f}}) {
    EXPECT_EQ(Open(c.level), 0.0f) << "restarts from empty, level " << c.level;
    // Halfway through the one-second animation only bounds are checked, so the curve of the
    // filling stays open. After 1.1 seconds the bar has to rest on the target.
    world.StepSeconds(0.5);
    EXPECT_GT(Fill(), 0.0f) << c.level;
    EXPECT_LT(Fill(), c.fill) << c.level;
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Fill(), c.fill) << c.level;
  }
}

class FillBarAtLevelZero : public FillBar {
 protected:
  FillBarAtLevelZero() : FillBar(R"(["Zero"])") {}
};

TEST_F(FillBarAtLevelZero, AGiftAtLevelZeroShowsTheBarFull) {
  // Level 0 with a gift at 0 would divide 0 by 0 and give NaN, so this case needs its own answer:
  // a full bar.
  Open(0);
  world.StepSeconds(1.1);
  EXPECT_FALSE(std::isnan(Fill()));
  EXPECT_EQ(Fill(), 1.0f);
}

// The coin burst: a particle effect and the field that draws the coins in.
class CoinBurst : public ::testing::Test {
 protected:
  CoinBurst() {
    world
        .Load(TestData().Scene("Win", R"({"objects": [{"name": "Screen", "components": [{"type": "CurrencyAnimation",
              "_particleSystem": "Screen/Coins", "forceField": "Screen/Field"}],
              "children": [{"name": "Coins", "components": [{"type": "ParticleSystem", "looping": false,
                            "bursts": [{"time": 0, "count": 5}], "rateOverTime": 0}]},
                           {"name": "Field"}]}]})"))
        .Start();
  }
  engine::SceneObject& Screen() { return world.Scenes().ActiveScene().Root(0); }
  void Open() { Screen().GetComponent<Brenvik::CurrencyAnimation>()->Activated(); }

  TestWorld world;
};

TEST_F(CoinBurst, ReplaysTheCoinsAndSwitchesTheFieldOnASecondLater) {
  world.StepSeconds(2.0);
  Open();
  EXPECT_FALSE(Screen().Child(1).ActiveSelf());
  EXPECT_TRUE(Screen().Child(0).GetComponent<engine::ParticleSystem>()->IsPlaying()) << "played again from its start";
  // The field is off 0.9 seconds after opening and on at 1.1, which pins the delay near one second
  // without depending on a single frame.
  world.StepSeconds(0.9);
  EXPECT_FALSE(Screen().Child(1).ActiveSelf());
  world.StepSeconds(0.2);
  EXPECT_TRUE(Screen().Child(1).ActiveSelf());
}

TEST_F(CoinBurst, TheDelayedSwitchGoesWithTheEffect) {
  Open();
  // Taken before the effect is destroyed, because Child(1) may not lead to the field once child 0
  // is gone.
  const engine::Ref<engine::SceneObject> field(&Screen().Child(1));
  engine::Destroy(&Screen().Child(0));
  // Runs past the one-second delay, so a switch still pending would have happened by now.
  world.StepSeconds(1.5);
  ASSERT_TRUE(field);
  EXPECT_FALSE(field->ActiveSelf()) << "the field stays off once the effect is gone";
}

}  // namespace
