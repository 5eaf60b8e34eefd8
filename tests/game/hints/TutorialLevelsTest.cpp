/*
 * Checks that tutorials and combo messages reach the player in real levels. The first test builds
 * levels from small test data and looks for the tutorial object under the level parent. The
 * ShippedHints tests load the game's own assets, start scene 0 and then raise channels or queue
 * pointer input, watching the hint or message that results. They depend on asset and channel names
 * in that data, so renaming one there has to be followed here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/GameHook.h"
#include "engine/app/RunReport.h"
#include "engine/platform/Input.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/enemies/SoldierDie.h"
#include "game/hints/AimTutorial.h"
#include "game/hints/ComboSystem.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelTestData.h"
#include "game/ui/Message.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::AimTutorial;
using Brenvik::ComboSystem;
using Brenvik::LevelGenerator;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Events::Vector3Event;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using testing_support::TestWorld;

// Reads the names of the level parent's direct children. A level must have been built first, as
// the parent is dereferenced unchecked.
std::vector<std::string> LevelContent() {
  std::vector<std::string> names;
  const engine::SceneObject& parent = LevelGenerator::GetLevelParent()->Owner();
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.Child(i).Name());
  return names;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(TutorialLevels, TheFirstLevelsByNumberGetTheirTutorialAndNoLaterOne) {
  // Two table entries (levels 0, 1, 2, 3 play entries 0, 1, 1, 1) and tutorials for levels 0 and 2:
  // the list ends the levels parameter so that the table gets a member of its own.
  const std::string table = level_test::LevelEntry(R"(["P30"])") + "," + level_test::LevelEntry(R"(["P40"])") +
                            R"(], "tutorials": ["Teach", null, "Teach")";
  // The expected pattern tells the level number from the table entry: levels 1, 2 and 3 all play
  // entry 1, yet only level 2 is taught. Level 1 has null in the list, and level 3 lies past its
  // end.
  TestWorld world;
  world.Load(level_test::LevelData(table).Template("Teach", R"({"name": "Teach"})")).Start(0);
  world.Assets().Find<SimpleEvent>("WhenToHandle")->Invoke();
  std::vector<bool> taught;
  for (int level = 0; level < 4; ++level) {
    // Continue moves on by one level; level 0 is already there, so the first pass skips it. The
    // assertion below keeps a level that failed to advance from being read as the next one.
    if (level > 0) world.Assets().Find<SimpleEvent>("Continue")->Invoke();
    ASSERT_EQ(world.Assets().Find<IntVariable>("CurrentLevel")->Value(), level);
    taught.push_back(Holds(LevelContent(), "Teach(Clone)"));
  }
  EXPECT_EQ(taught, (std::vector<bool>{true, false, true, false}));
}

// Starts scene 0 of the shipped assets for each test. Load errors are reported with ADD_FAILURE
// because a fatal assertion cannot be used in a constructor; this way every error is listed and
// not just the first.
class ShippedHints : public testing::Test {
 protected:
  ShippedHints() {
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    world.Start(0);
    world.StepFrames(2);
  }
  void Raise(const char* channel) { world.Assets().Find<SimpleEvent>(channel)->Invoke(); }

  TestWorld world;
};

// Raises the channels by hand, so it covers the hint alone, without the tank's drive or the
// pointer input that the next test goes through.
TEST_F(ShippedHints, LevelZerosFirstStopShowsTheAimHintUntilTheFirstDrag) {
  world.StepSeconds(0.5);
  AimTutorial* aim = engine::FindObjectOfType<AimTutorial>();
  ASSERT_NE(aim, nullptr) << "level 0 carries the tutorials";
  Raise("TankStopped");
  ASSERT_NE(aim->Hint(), nullptr);
  EXPECT_EQ(aim->Hint()->Name(), "TutorialTap(Clone)");
  world.StepFrames(1);
  Raise("FirstDrag");
  world.StepFrames(1);
  EXPECT_EQ(aim->Hint(), nullptr);
}

// The finger as the mouse gives it, through the engine's input: a press on the home page starts
// the level; at the first stop it goes down on the play area and moves to the right.
TEST_F(ShippedHints, TheAimHintAtLevelZerosFirstStopGoesAtThePlayersFirstDrag) {
  const engine::Vec2 centre(270.0f, 480.0f);
  world.StepSeconds(1.0);
  // Down and up are queued before any frame runs, which makes a short tap.
  engine::Input::QueuePointer(1, engine::PointerPhase::Down, centre);
  engine::Input::QueuePointer(1, engine::PointerPhase::Up, centre);
  auto* stopped = world.Assets().Find<SimpleEvent>("TankStopped");
  // The cap of 1200 frames, 20 s at 1/60 s each, turns a tank that never arrives into a failed
  // assertion instead of an endless loop.
  for (int frame = 0; frame < 1200 && stopped->TimesRaised() == 0; ++frame) world.StepFrames(1);
  ASSERT_EQ(stopped->TimesRaised(), 1) << "the tank reaches the first stop";
  AimTutorial* aim = engine::FindObjectOfType<AimTutorial>();
  ASSERT_NE(aim, nullptr);
  ASSERT_NE(aim->Hint(), nullptr) << "the aim hint shows at the stop";
  world.StepFrames(5);
  engine::Input::QueuePointer(1, engine::PointerPhase::Down, centre);
  world.StepFrames(1);
  EXPECT_NE(aim->Hint(), nullptr) << "a press is no aim";
  // The finger moves to 8, 16, 24 and 32 to the right of the centre, one position a frame.
  // Although the moves go on, FirstDrag may be raised only once.
  for (int step = 1; step <= 4; ++step) {
    engine::Input::QueuePointer(1, engine::PointerPhase::Move,
                                centre + engine::Vec2(8.0f * static_cast<float>(step), 0.0f));
    world.StepFrames(1);
  }
  world.StepFrames(1);
  EXPECT_EQ(world.Assets().Find<SimpleEvent>("FirstDrag")->TimesRaised(), 1);
  EXPECT_EQ(aim->Hint(), nullptr) << "the first drag ends the aim step";
}

TEST_F(ShippedHints, LevelTwosFirstStopShowsTheMissileHintUntilThePlayerZooms) {
  // The number has to be set before Restart, which builds the level from it. The tutorial found
  // afterwards is the same AimTutorial type, set up in the data with another hint and another
  // ending channel.
  world.Assets().Find<IntVariable>("CurrentLevel")->SetValue(2);
  Raise("Restart");
  world.StepSeconds(0.5);
  AimTutorial* missile = engine::FindObjectOfType<AimTutorial>();
  ASSERT_NE(missile, nullptr) << "level 2 teaches the missile";
  Raise("TankStopped");
  ASSERT_NE(missile->Hint(), nullptr);
  EXPECT_EQ(missile->Hint()->Name(), "TutorialZoom(Clone)");
  world.StepFrames(1);
  Raise("FirstDrag");
  EXPECT_NE(missile->Hint(), nullptr) << "aiming is no zoom";
  Raise("ZoomIn");
  world.StepFrames(1);
  EXPECT_EQ(missile->Hint(), nullptr);
}

TEST_F(ShippedHints, AHintWaitingForThePlayerGoesWhenTheTankIsDestroyed) {
  world.StepSeconds(0.5);
  AimTutorial* aim = engine::FindObjectOfType<AimTutorial>();
  ASSERT_NE(aim, nullptr);
  Raise("TankStopped");
  ASSERT_NE(aim->Hint(), nullptr);
  // The check is on the hint's first child, the part that is seen. TankDestroyed switches that
  // child off at once, with no frame in between, while the hint object itself can still be read.
  EXPECT_TRUE(aim->Hint()->Child(0).ActiveSelf());
  Raise("TankDestroyed");
  EXPECT_FALSE(aim->Hint()->Child(0).ActiveSelf()) << "the fail screen comes without it";
}

TEST_F(ShippedHints, AQuickDoubleKillShowsTheComboAndItsFloatingLine) {
  world.StepSeconds(0.5);
  auto* killed = world.Assets().Find<Vector3Event>("EnemyKilled");
  killed->Invoke(engine::Vec3(0.0f, 0.0f, 20.0f));
  // 0.4 s between the kills is short enough for the shipped combo window, so the second kill gives
  // the double message.
  world.StepSeconds(0.4);
  killed->Invoke(engine::Vec3(2.0f, 0.0f, 20.0f));
  const ComboSystem* combos = world.Assets().Find<ComboSystem>("ComboSystem");
  ASSERT_NE(combos->CurrentMessage(), nullptr);
  EXPECT_EQ(combos->CurrentMessage()->Owner().Name(), "ComboDouble(Clone)");
  world.StepFrames(2);
  EXPECT_TRUE(world.Log().Contains("COMBO x2"));
  engine::RunReport report;
  // The run report has to count both raises of EnemyKilled, which shows that the channel is among
  // those the game hook reports.
  engine::GameHook::Registered()->AddToReport(world.World(), report);
  EXPECT_EQ(report.ToJson()["channels"]["EnemyKilled"], 2);
}

// Combo messages call the floating-message service for their line: a scene where soldiers die
// without one logs an error at every combo.
TEST_F(ShippedHints, EverySceneWithEnemiesCarriesTheFloatingLines) {
  for (int scene = 0; scene < world.Assets().SceneCount(); ++scene) {
    world.Scenes().LoadSceneNow(scene);
    world.StepFrames(2);
    // Scenes without soldiers cannot produce a combo and are passed over. The others are checked
    // with a non-fatal expectation, so one run names all the scenes that lack the service.
    if (engine::FindObjectsOfType<Brenvik::SoldierDie>(true).empty()) continue;
    EXPECT_NE(engine::FindObjectOfType<Brenvik::UI::Message::Message>(true), nullptr)
        << world.Assets().SceneName(scene) << " has soldiers and no floating-message service";
  }
}

}  // namespace
