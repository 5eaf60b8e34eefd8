/*
 * Runs a ComboSystem asset in small scripted worlds and checks which message a kill brings up,
 * where it sits and how long it lives. ComboData supplies the assets and the scene, ComboWorld
 * starts them and registers the level parent, and Kill raises the EnemyKilled channel and reads
 * the outcome back as a template name. The tests move game time by stepping frames, so the gap
 * between two kills is what picks the message. The last test never starts a world: it loads
 * altered copies of the same JSON and expects errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneRuntime.h"
#include "game/core/Event.h"
#include "game/hints/ComboSystem.h"
#include "game/level/LevelParent.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::ComboSystem;
using Brenvik::LevelParent;
using Brenvik::Systems::Core::Events::Vector3Event;
using testing_support::TestData;
using testing_support::TestWorld;

// A screen-space message: a canvas whose first child is the part that rises.
std::string MessageTemplate(const std::string& name) {
  // The name is pasted into the JSON as it is, so it must need no escaping. Rise starts at y 300,
  // the base for the heights checked later.
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
             "children": [{"name": "Rise", "components": [{"type": "RectTransform", "anchoredPosition": [0, 300]}]}]})";
}

// Thresholds falling from entry 0 (10 s) to the last (1.5 s); a window of 1 s; half-second rises.
constexpr const char* kCombo = R"([{"name": "EnemyKilled", "type": "Vector3Event"},
  {"name": "Combos", "type": "ComboSystem", "_onEnemyKilled": "EnemyKilled", "comboDelay": 1, "messageDuration": 0.5,
   "comboMessages": [{"messageTemplate": "Double", "heightIncrease": 100}, {"messageTemplate": "Triple", "heightIncrease": 120}],
   "nonComboMessages": [{"messageTemplate": "Slow", "lastKillTime": 10, "height": 2, "heightIncrease": 50},
                        {"messageTemplate": "Quick", "lastKillTime": 3, "height": 9, "heightIncrease": 500},
                        {"messageTemplate": "Quicker", "lastKillTime": 1.5, "height": 9, "heightIncrease": 500}]}])";

// The parameter lets the load-error test pass an altered configuration while templates and scene
// stay the same.
TestData ComboData(const std::string& combo = kCombo) {
  TestData data;
  data.Shared("shared/combo.json", combo);
  // Each template is registered under the name its root object carries, so the name of a clone
  // tells which entry was chosen.
  for (const char* name : {"Double", "Triple", "Slow", "Quick", "Quicker"}) data.Template(name, MessageTemplate(name));
  // The order of the objects matters: LevelParent has to stay second, because ComboWorld looks it
  // up as root 1. The camera is there for the test that turns a kill's position into a screen
  // point.
  data.Scene("Game", R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
      {"name": "LevelParent"}]})");
  return data;
}

// Owns one running world. The level parent is registered globally, so it is set after the scene
// has started and cleared in the destructor body, which runs before the world member is destroyed.
// Copying is off because a copy's destructor would clear the registration too.
class ComboWorld {
 public:
  ComboWorld() {
    world.Load(ComboData()).Start();
    LevelParent::Set(&world.Scenes().ActiveScene().Root(1).GetTransform());
    combos = world.Assets().Find<ComboSystem>("Combos");
  }
  ~ComboWorld() { LevelParent::Set(nullptr); }
  ComboWorld(const ComboWorld&) = delete;
  ComboWorld& operator=(const ComboWorld&) = delete;

  // Stops once game time is within half a frame of the target, so rounding in the summed frame
  // times cannot add a frame. A target already reached steps nothing, which is how two kills at
  // 2.0 land in the same frame.
  void StepTo(double gameTime) {
    while (engine::Time::GameTime() + TestWorld::kFrameTime / 2 < gameTime) world.StepFrames(1);
  }
  // The name of the template of the message the kill shows.
  std::string Kill(const engine::Vec3& at = engine::Vec3(0.0f)) {
    world.Assets().Find<Vector3Event>("EnemyKilled")->Invoke(at);
    engine::Transform* message = combos->CurrentMessage();
    if (message == nullptr) return "none";
    const std::string name = message->Owner().Name();
    // Cuts the suffix a clone's name carries: "Double(Clone)" gives "Double". A name without it
    // comes back whole.
    return name.substr(0, name.find("(Clone)"));
  }
  engine::Transform& Parent() { return world.Scenes().ActiveScene().Root(1).GetTransform(); }
  // Messages under the level parent that are not on their way out.
  int MessagesShown() {
    int shown = 0;
    for (std::size_t i = 0; i < Parent().ChildCount(); ++i)
      shown += Parent().GetChild(i).Owner().IsDestroying() ? 0 : 1;
    return shown;
  }

  TestWorld world;
  ComboSystem* combos = nullptr;
};

// A gap within comboDelay (1 s) moves one entry along comboMessages and stays on the last. A
// longer gap takes the last nonComboMessages entry whose lastKillTime still covers it: 1.3 s fits
// 10, 3 and 1.5 and gives Quicker, 2 s fits 10 and 3 and gives Quick, 5 s fits only 10 and gives
// Slow.
TEST(ComboSystem, TheMessageFollowsTheComboWindowAndTheTimeSinceThePreviousKill) {
  struct Case {
    const char* what;
    std::vector<double> kills;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"kills at 10, 10.5, 11.2 make a single, a double and a triple; 12.5 is 1.3 s after the last",
       {10.0, 10.5, 11.2, 12.5},
       {"Slow", "Double", "Triple", "Quicker"}},
      {"the first kill measures from game time 0; past every threshold entry 0 is the fallback",
       {12.0, 14.0, 19.0},
       {"Slow", "Quick", "Slow"}},
      {"a combo longer than the table shows its last entry every time",
       {1.0, 1.2, 1.4, 1.6, 1.8},
       {"Quicker", "Double", "Triple", "Triple", "Triple"}},
      {"two kills in the same frame are a combo", {2.0, 2.0}, {"Quick", "Double"}},
      {"the window closes comboDelay after the latest kill, not the first",
       {2.0, 2.9, 3.8, 4.9},
       {"Quick", "Double", "Triple", "Quicker"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // A new world for each case, since the first kill is measured from game time 0 and no combo
    // may carry over.
    ComboWorld combo;
    std::vector<std::string> shown;
    for (const double at : test.kills) {
      combo.StepTo(at);
      shown.push_back(combo.Kill());
      EXPECT_EQ(combo.MessagesShown(), 1) << "a new message removes the one on screen, risen or not";
    }
    EXPECT_EQ(shown, test.messages);
  }
}

TEST(ComboSystem, OneMessageAtATimeEachRisingUntilItGoes) {
  ComboWorld combo;
  combo.StepTo(1.0);
  combo.Kill();
  engine::Transform* first = combo.combos->CurrentMessage();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->Parent()->Owner(), &combo.Parent().Owner()) << "made under the level parent";
  // No frame has passed since the first kill, so the gap is 0 and this one counts as a combo. It
  // also keeps the raw pointer to the first message usable for the next check.
  combo.Kill();
  EXPECT_TRUE(first->Owner().IsDestroying()) << "the second kill of the frame removes the first message at once";
  EXPECT_EQ(combo.MessagesShown(), 1);

  // Held as a Ref because it is tested after the object is gone, when a plain pointer would
  // dangle.
  const engine::Ref<engine::Transform> rise(&combo.combos->CurrentMessage()->Owner().Child(0).GetTransform());
  EXPECT_EQ(rise->LocalPosition().y, 300.0f) << "a combo message rises from where its template puts it";
  // 15 frames of 1/60 s are 0.25 s, half of messageDuration: 300 + 100 / 2 = 350. One frame moves
  // it about 3.3, so the tolerance of 2 notices a rise that is a frame off.
  combo.world.StepFrames(15);
  EXPECT_NEAR(rise->LocalPosition().y, 350.0f, 2.0f) << "linear: halfway after half the duration";
  // 29 of 30 frames give about 396.7, just short of the end. The two frames after that pass 0.5 s,
  // and the message must be gone.
  combo.world.StepFrames(14);
  EXPECT_NEAR(rise->LocalPosition().y, 400.0f, 4.0f);
  combo.world.StepFrames(2);
  EXPECT_FALSE(rise) << "it goes when its rise ends";
  EXPECT_EQ(combo.MessagesShown(), 0);
  EXPECT_EQ(combo.combos->CurrentMessage(), nullptr);
}

// A gap of 2 s picks Quick, whose own height is 9 and rise 500. Only the template comes from that
// entry; the height of 2 and the rise of 50 are read from entry 0.
TEST(ComboSystem, ASingleKillAppearsOverTheKillAndRisesAsEntryZeroSays) {
  ComboWorld combo;
  combo.StepTo(2.0);
  const engine::Vec3 kill(1.0f, 0.5f, 4.0f);
  ASSERT_EQ(combo.Kill(kill), "Quick") << "the template is the chosen entry's";
  const engine::Ref<engine::Transform> rise(&combo.combos->CurrentMessage()->Owner().Child(0).GetTransform());
  const engine::Vec3 expected = engine::Camera::Main()->WorldToScreenPoint(kill + engine::Vec3(0.0f, 2.0f, 0.0f));
  EXPECT_NEAR(rise->Position().x, expected.x, 0.01f) << "on the screen point entry 0's height above the kill";
  EXPECT_NEAR(rise->Position().y, expected.y, 0.01f);
  // The rise is measured from where the message was placed, as that depends on the camera's
  // projection. After 29 of 30 frames it is about 48.3, within 2 of the full 50; the chosen
  // entry's rise would be near 483.
  const float start = rise->LocalPosition().y;
  combo.world.StepFrames(29);
  EXPECT_NEAR(rise->LocalPosition().y - start, 50.0f, 2.0f) << "entry 0's rise, not the chosen entry's 500";
}

TEST(ComboSystem, ANewLevelTakesTheMessageWithItAndTheNextKillStillShowsOne) {
  ComboWorld combo;
  combo.StepTo(1.0);
  combo.Kill();
  engine::SceneObject& oldParent = combo.Parent().Owner();
  // Takes the message along, since it is a child of the parent. The oldParent reference must not
  // be used from here on.
  combo.world.Scenes().DestroyImmediate(oldParent);
  combo.world.StepFrames(1);
  EXPECT_EQ(combo.combos->CurrentMessage(), nullptr) << "the message went with its level";
  // With the frame before, 70 frames or about 1.17 s have passed since the kill: outside the 1 s
  // combo window but inside the 1.5 s threshold, so the next kill gives Quicker.
  combo.world.StepFrames(69);
  engine::SceneObject& fresh = engine::SceneObject::Create("LevelParent");
  LevelParent::Set(&fresh.GetTransform());
  EXPECT_EQ(combo.Kill(), "Quicker");
  EXPECT_EQ(&combo.combos->CurrentMessage()->Parent()->Owner(), &fresh);
  combo.world.StepFrames(31);
  EXPECT_EQ(fresh.GetTransform().ChildCount(), 0u);
}

TEST(ComboSystem, ListsAndTemplatesThatTheChoiceCannotUseAreLoadErrors) {
  struct Case {
    std::string from;
    std::string to;
    const char* error;
  };
  // Each case swaps one piece of kCombo's text. An empty list and a missing one must give the same
  // error; the missing one takes its trailing comma along so that the JSON stays valid.
  const std::vector<Case> cases = {
      {R"("comboMessages": [{"messageTemplate": "Double", "heightIncrease": 100}, {"messageTemplate": "Triple", "heightIncrease": 120}])",
       R"("comboMessages": [])", R"("comboMessages": needs at least one entry)"},
      {R"("comboMessages": [{"messageTemplate": "Double", "heightIncrease": 100}, {"messageTemplate": "Triple", "heightIncrease": 120}],)",
       "", R"("comboMessages": needs at least one entry)"},
      {R"("messageTemplate": "Slow")", R"("messageTemplate": "Bare")",
       R"(has no child: its first child is the part that moves)"},
      {R"("messageTemplate": "Slow", )", "", R"("nonComboMessages[0].messageTemplate": required, but left empty)"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.to);
    std::string combo = kCombo;
    const std::size_t at = combo.find(test.from);
    // The searched text has to match kCombo to the letter. Without this check a change to kCombo
    // would make replace throw instead of naming the case.
    ASSERT_NE(at, std::string::npos);
    combo.replace(at, test.from.size(), test.to);
    TestWorld world;
    const auto errors = world.TryLoad(ComboData(combo).Template("Bare", R"({"name": "Bare"})"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(std::string(errors[0].what()).find(test.error), std::string::npos) << errors[0].what();
  }
  // The opposite list is missing here. comboDelay and messageDuration are left out too, and the
  // single error shows that they may be.
  TestWorld world;
  const auto errors = world.TryLoad(ComboData(R"([{"name": "EnemyKilled", "type": "Vector3Event"},
      {"name": "Combos", "type": "ComboSystem", "_onEnemyKilled": "EnemyKilled", "comboMessages": [{"messageTemplate": "Double"}]}])"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(std::string(errors[0].what()).find(R"("nonComboMessages": needs at least one entry)"), std::string::npos)
      << errors[0].what();
}

}  // namespace
