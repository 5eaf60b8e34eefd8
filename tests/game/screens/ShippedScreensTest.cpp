// The shipped screens over the shipped game: the home page at start, the level map, and a won
// level whose pay and gift outlast the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/level/PlayerSpawner.h"
#include "game/progress/TankGift.h"
#include "game/screens/UILevelIcon.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIState.h"
#include "game/ui/UISystem.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using Brenvik::Systems::UI::UIState;
using Brenvik::Systems::UI::UISystem;
using testing_support::TestWorld;

// Runs the shipped assets in a test world and looks objects up by path under the root named "UI
// Canvas". Saves and analytics go to the data directory, so a test makes its ScratchDataDirectory
// first: it then outlives the world that writes to it.
class ShippedScreens {
 public:
  // `level` counts from zero, so 4 is the fifth level, and a negative one leaves CurrentLevel as
  // loading and starting set it. Load errors become non-fatal failures, because a fatal assertion
  // cannot return out of a constructor.
  explicit ShippedScreens(int level = -1, const engine::EngineOptions& options = {}) : world(1, options) {
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    // Set before Start, so whatever reads the level while the scene starts already sees this one.
    if (level >= 0) world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(level);
    world.Start(0);
    world.StepSeconds(1.0);
  }
  // The active scene may have several roots, so the canvas is picked by name and not by index. A
  // wrong path throws, which fails the test with the path in the message instead of dereferencing
  // null.
  engine::SceneObject& Object(std::string_view path) {
    for (std::size_t i = 0; i < world.Scenes().ActiveScene().RootCount(); ++i) {
      engine::SceneObject& root = world.Scenes().ActiveScene().Root(i);
      if (root.Name() != "UI Canvas") continue;
      if (engine::Transform* found = root.GetTransform().Find(path)) return found->Owner();
    }
    throw std::runtime_error("no " + std::string(path) + " on the UI canvas");
  }
  // Returns the asset itself, so comparing it with State(name) checks identity and not equal
  // contents.
  UIState* Current() { return world.Assets().Find<UISystem>("GameUISystem")->CurrentState(); }
  UIState* State(const std::string& name) { return world.Assets().Find<UIState>(name); }
  // The variable must exist, as the result of Find is dereferenced unchecked.
  int Int(const std::string& name) { return world.Assets().Find<IntVariable>(name)->Value(); }

  TestWorld world;
};

TEST(ShippedScreensTest, TheGameOpensOnTheHomePageWithTheLevelMap) {
  const testing_support::ScratchDataDirectory data{"shipped-home"};
  ShippedScreens game(4);
  EXPECT_EQ(game.Current(), game.State("Homepage"));
  EXPECT_TRUE(game.Object("Homepage").GetComponent<Brenvik::Systems::UI::UIBehaviour>()->IsOpen());
  // Icon indices count from zero like CurrentLevel: with level 4, icon 3 is completed, icon 4 is
  // current and icon 5 is next.
  EXPECT_TRUE(game.Object("Homepage/Content/Level Map/Row/Icon 4/Current").ActiveSelf()) << "level 5 is current";
  EXPECT_TRUE(game.Object("Homepage/Content/Level Map/Row/Icon 3/Completed").ActiveSelf());
  EXPECT_TRUE(game.Object("Homepage/Content/Level Map/Row/Icon 5/Next").ActiveSelf());
  EXPECT_NE(
      game.Object("Homepage/Content/Level Map/Chapters/Current/Picture").GetComponent<engine::ui::Image>()->GetSprite(),
      nullptr);
}

TEST(ShippedScreensTest, ATapOnTheHomePageSendsTheTankOffUnderTheHud) {
  const testing_support::ScratchDataDirectory data{"shipped-tap"};
  ShippedScreens game;
  const engine::SceneObject* tank = game.world.Assets().Find<Brenvik::PlayerSpawner>("PlayerSpawner")->player.Get();
  ASSERT_NE(tank, nullptr);
  // Kept before the taps, so the drive is measured from where the tank stood and not from a fixed
  // place in the scene.
  const float start = tank->GetTransform().Position().z;
  // Taps twice at (270, 480), the middle of a 540 × 960 screen. The first tap starts the run; the
  // second lands when the home page has already given way and must not start it again, hence the
  // single raise expected below.
  for (int press = 0; press < 2; ++press) {
    engine::Input::QueuePointer(0, engine::PointerPhase::Down, {270.0f, 480.0f});
    engine::Input::QueuePointer(0, engine::PointerPhase::Up, {270.0f, 480.0f});
    game.world.StepFrames(2);
  }
  EXPECT_EQ(game.world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>("GameplayStart")->TimesRaised(), 1);
  EXPECT_EQ(game.Current(), game.State("MainGameplay"));
  game.world.StepSeconds(1.0);
  EXPECT_GT(tank->GetTransform().Position().z, start + 1.0f) << "the tank drives";
  EXPECT_TRUE(game.Object("Gameplay").GetComponent<Brenvik::Systems::UI::UIBehaviour>()->IsOpen());
}

// The largest difference in one colour channel, with alpha left out. For the orange and green used
// below it is about 0.82, from red 1.0 against 0.18, so the 0.05 limit tells them apart and still
// allows some 12 steps of 255 for rounding and blending.
float Distance(const engine::Color& a, const engine::Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(ShippedScreensTest, TheHomePageIsDrawnWhereItsLayoutPutsIt) {
  const testing_support::ScratchDataDirectory data{"shipped-picture"};
  // Headless alone would give no picture to read, so offscreen rendering is switched on as well.
  ShippedScreens game(4, {.headless = true, .offscreenRendering = true});
  engine::RenderModule& render = *game.world.World().Module<engine::RenderModule>();
  // The order matters: the request comes first, the next frame fills it, and only then can the
  // picture be taken.
  render.RequestCapture();
  game.world.StepFrames(1);
  const std::optional<engine::Image> picture = render.TakeCapture();
  ASSERT_TRUE(picture.has_value()) << "no picture was captured";
  // A point of a disc below its middle, clear of the number written on it.
  const auto below = [&](std::string_view path) {
    // Corners 0 and 2 are diagonal, so their mean is the middle; corners 0 and 1 span the height.
    // World units serve directly as pixel coordinates with y growing upwards: on a disc 100 high
    // the point is 35 below the middle, 15 inside the edge.
    const auto corners = game.Object(path).GetComponent<engine::ui::RectTransform>()->WorldCorners();
    const engine::Vec3 middle = (corners[0] + corners[2]) * 0.5f;
    const float height = corners[1].y - corners[0].y;
    return picture->Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y - height * 0.35f));
  };
  const engine::Color orange(1.0f, 0x8A / 255.0f, 0.0f);
  const engine::Color green(0x2E / 255.0f, 0xCC / 255.0f, 0x71 / 255.0f);
  EXPECT_LT(Distance(below("Homepage/Content/Level Map/Row/Icon 4/Current/Disc"), orange), 0.05f)
      << "level 5 is current";
  EXPECT_LT(Distance(below("Homepage/Content/Level Map/Row/Icon 1/Completed/Disc"), green), 0.05f);
  EXPECT_LT(Distance(below("Homepage/Content/Tap To Play/Finger/Pulse/Disc"), orange), 0.05f) << "the cue to play";
}

TEST(ShippedScreensTest, AWinPaysAndUnlocksAndBothSurviveTheNextStart) {
  const testing_support::ScratchDataDirectory data{"shipped-win"};
  {
    // This world lives in its own block, so it is gone before the second one starts and the later
    // checks can only pass on what was written to disk.
    ShippedScreens game;
    game.world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(2);
    // The argument says the level was won. The listeners act inside the call, so the state and the
    // gift are checked without stepping a frame.
    game.world.Assets().Find<BoolEvent>("LevelEnd")->Invoke(true);
    EXPECT_EQ(game.Current(), game.State("LevelWin"));
    EXPECT_TRUE(game.world.Assets().Find<Brenvik::TankGift>("MediumTankGift")->unlocked) << "the gift of level 2";
    engine::ui::Image& bar = *game.Object("LevelWin/Content/Gift/Bar/Fill").GetComponent<engine::ui::Image>();
    // The fill is sampled at 0, 0.5 and 1.5 seconds: empty, under way, and full. A bar set at once
    // would fail here.
    EXPECT_EQ(bar.FillAmount(), 0.0f);
    game.world.StepSeconds(0.5);
    EXPECT_GT(bar.FillAmount(), 0.0f) << "the bar fills with a tween";
    game.world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    game.world.Assets().Find<Brenvik::Systems::Core::Events::SimpleEvent>("Continue")->Invoke();
    EXPECT_EQ(game.Current(), game.State("Homepage"));
    EXPECT_TRUE(game.Object("Homepage/Content/Level Map/Row/Icon 3/Current").ActiveSelf())
        << "the home page shows the next level";
    game.world.StepSeconds(1.0);
  }
  // Read after the first world has ended. The event names level 2, the one that was won, although
  // Continue has since moved CurrentLevel to 3.
  std::ifstream analytics(data.path / "analytics.jsonl");
  std::stringstream lines;
  lines << analytics.rdbuf();
  EXPECT_NE(lines.str().find(R"("event":"level_completed")"), std::string::npos);
  EXPECT_NE(lines.str().find(R"("params":{"level":2})"), std::string::npos);

  // Started without a level, since an argument would overwrite the saved CurrentLevel that is
  // checked here.
  ShippedScreens again;
  EXPECT_EQ(again.Int("Currency"), 100) << "the pay is in the save written on LevelEnd";
  EXPECT_EQ(again.Int("CurrentLevel"), 3) << "Continue saved the next level";
  EXPECT_TRUE(again.world.Assets().Find<Brenvik::TankGift>("MediumTankGift")->unlocked);
  // The heavy gift must still be locked, which shows that the start restores the gift that was won
  // and does not simply unlock them all.
  EXPECT_FALSE(again.world.Assets().Find<Brenvik::TankGift>("HeavyTankGift")->unlocked);
}

}  // namespace
