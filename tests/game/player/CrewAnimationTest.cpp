/*
 * Drives the crew member, the gunner's hands and the tank's victory show by raising event channels
 * and stepping simulated time, then reads positions, active flags and animator states. The first
 * fixture runs on a small hand-written scene whose delays and lengths are short round numbers, so
 * each check can sit just before or just after a known moment. The second loads the shipped assets
 * and measures how far the real figure's hands and helmet move. Time passes only through the Step
 * calls, so the waits within a test add up and changing one shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/player/HandsController.h"
#include "game/player/PlayerEndAnimation.h"
#include "support/MathExpect.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;
using testing_support::VecNear;

// A tank (with a figure of its own) and its crew member (standing behind the hatch, turned away) and the gunner's
// hands.
TestData CrewData() {
  // HandRise has no incoming transition here, so it has to be played by name; it leaves for Seated
  // at exit time 1, the end of its 0.8 s. Cheer is reachable from any state once levelComplete is
  // set. The tank and the crew member each have an Animator on this same controller, and the tests
  // read both.
  TestData data;
  data.Shared("shared/channels.json", R"([
          {"name": "GameplayStart", "type": "SimpleEvent"}, {"name": "PlatformCleared", "type": "SimpleEvent"},
          {"name": "LevelComplete", "type": "SimpleEvent"}, {"name": "TankStopped", "type": "SimpleEvent"},
          {"name": "ZoomUnlock", "type": "SimpleEvent"}, {"name": "ZoomIn", "type": "SimpleEvent"},
          {"name": "LevelEnd", "type": "BoolEvent"},
          {"name": "Crew", "type": "AnimatorController",
           "parameters": [{"name": "levelStart", "type": "Bool"}, {"name": "levelComplete", "type": "Bool"}],
           "states": [{"name": "Waiting", "loop": true}, {"name": "Seated", "loop": true},
                      {"name": "HandRise", "length": 0.8}, {"name": "Cheer", "loop": true}],
           "transitions": [
             {"from": "Waiting", "to": "Seated", "conditions": [{"parameter": "levelStart", "mode": "If"}]},
             {"from": "HandRise", "to": "Seated", "exitTime": 1},
             {"from": "Any State", "to": "Cheer", "conditions": [{"parameter": "levelComplete", "mode": "If"}]}]}])")
      .Scene("Game", R"({"objects": [{"name": "Tank", "transform": {"position": [0, 0, 5]}, "components": [
          {"type": "Animator", "controller": "Crew"},
          {"type": "PlayerEndAnimation", "_mesh": "Tank/Crew", "_onLevelComplete": "LevelComplete",
           "_onZoomIn": "ZoomIn", "_onLevelEnd": "LevelEnd", "_startDelay": 0.5, "_levelEndDelay": 2,
           "_animationDuration": 0.6, "_jumpDelay": 0.2, "_levelCompleteJump": [0, 0, 1], "_finalScale": [1.2, 1.2, 1.2]},
          {"type": "HandsController", "_onPlatformClear": "PlatformCleared", "_onLevelComplete": "LevelComplete",
           "_onTankStopped": "TankStopped", "_onZoomUnlock": "ZoomUnlock", "_rendering": "Tank/Hands"}],
         "children": [
           {"name": "Crew", "transform": {"position": [0, 1, -1], "rotation": [0, 120, 0]}, "components": [
              {"type": "Animator", "controller": "Crew"},
              {"type": "PlayerStartAnimation", "_gameplayPosition": [0, 1.4, 0], "_animationDuration": 0.5,
               "_onGameplayStart": "GameplayStart"},
              {"type": "PlayerAnimation", "_onPlatformClear": "PlatformCleared"}]},
           {"name": "Hands"}]}]})");
  return data;
}

class Crew : public testing::Test {
 protected:
  void SetUp() override {
    world.Load(CrewData()).Start();
    world.StepFrames(1);
    // The listener goes on after the scene has started and records each value instead of setting a
    // flag, so a test can tell one win from two.
    world.Assets()
        .Find<BoolEvent>("LevelEnd")
        ->eventHappen.AddListener(engine::Callback<bool>::Function([this](bool won) { levelEnds.push_back(won); }));
  }
  void Raise(const char* name) { world.Assets().Find<SimpleEvent>(name)->Invoke(); }
  // Objects are looked up by their order in the scene data: the tank is the sole root, Crew its
  // first child and Hands its second. Reordering the JSON would silently swap what the tests look
  // at.
  SceneObject& Tank() { return world.Scenes().ActiveScene().Root(0); }
  SceneObject& Member() { return Tank().Child(0); }
  SceneObject& Hands() { return Tank().Child(1); }
  engine::Animator& Animator() { return *Member().GetComponent<engine::Animator>(); }

  TestWorld world;
  std::vector<bool> levelEnds;
};

// The jump lasts 0.5 s from (0, 1, -1) to (0, 1.4, 0). At 0.25 s the straight midpoint is (0, 1.2,
// -0.5), and the hop adds 0.15 in height, giving (0, 1.35, -0.5). The second wait brings the total
// to 0.52 s, just past the end, where the position has to match the target. The figure starts
// turned by 120 degrees, so an angle near zero shows that it also turned on the way.
TEST_F(Crew, TheCrewMemberJumpsInWhenGameplayStarts) {
  const Vec3 from = Member().GetTransform().LocalPosition();
  Raise("GameplayStart");
  world.StepSeconds(0.25);
  const Vec3 halfWay = (from + Vec3(0, 1.4f, 0)) * 0.5f + Vec3(0, 0.15f, 0);
  EXPECT_TRUE(VecNear(Member().GetTransform().LocalPosition(), halfWay, 0.02f)) << "at the top of its hop";
  world.StepSeconds(0.27);
  EXPECT_TRUE(VecNear(Member().GetTransform().LocalPosition(), Vec3(0, 1.4f, 0)));
  EXPECT_LT(engine::AngleBetween(Member().GetTransform().LocalRotation(), engine::Quat(1, 0, 0, 0)), 0.01f)
      << "facing ahead";
  EXPECT_TRUE(Animator().IsInState("Seated")) << "levelStart";
}

TEST_F(Crew, TheHandsShowOnlyWhileTheTankStands) {
  EXPECT_FALSE(Hands().ActiveSelf()) << "hidden from the start";
  struct Step {
    const char* channel;
    bool handsShown;
  };
  // The steps build on each other: each one expects the opposite of the state left by the step
  // before, so a channel that did nothing would fail its own line. The order therefore matters.
  for (const Step step : {Step{"TankStopped", true}, Step{"PlatformCleared", false}, Step{"ZoomUnlock", true},
                          Step{"LevelComplete", false}}) {
    Raise(step.channel);
    EXPECT_EQ(Hands().ActiveSelf(), step.handsShown) << step.channel;
  }
}

TEST_F(Crew, HandRisePlaysAtEveryClear) {
  Raise("GameplayStart");
  world.StepSeconds(0.1);
  // Two rounds show that the state can be played again after it has returned to Seated. The 1.0 s
  // wait outlasts the 0.8 s clip, so each round starts from Seated.
  for (int clear = 0; clear < 2; ++clear) {
    Raise("PlatformCleared");
    world.StepFrames(1);
    EXPECT_TRUE(Animator().IsInState("HandRise")) << clear;
    world.StepSeconds(1.0);
    EXPECT_TRUE(Animator().IsInState("Seated")) << clear;
  }
}

TEST_F(Crew, VictoryShowsTheCrewHopsTurnsAndWinsTheLevelOnce) {
  Raise("ZoomIn");
  EXPECT_FALSE(Member().ActiveSelf()) << "a zoom hides the crew member";
  const Vec3 from = Tank().GetTransform().LocalPosition();
  Raise("LevelComplete");
  EXPECT_TRUE(Member().ActiveSelf()) << "the victory shows it again";
  EXPECT_TRUE(VecNear(Tank().GetTransform().LocalScale(), Vec3(1.2f)));
  // The repeat comes in the same instant as the first. A show that started over would later push a
  // second value into levelEnds, which the last 3 s wait leaves time for.
  Raise("LevelComplete");

  world.StepSeconds(0.68);
  EXPECT_TRUE(VecNear(Tank().GetTransform().LocalPosition(), from)) << "the hop waits for both delays";
  world.StepSeconds(0.65);
  EXPECT_TRUE(VecNear(Tank().GetTransform().LocalPosition(), from + Vec3(0, 0, 1), 1e-3f));
  world.StepSeconds(0.25);
  EXPECT_NEAR(Tank().GetTransform().LocalEulerAngles().y, 45.0f, 0.1f) << "then a quarter of a half turn";
  EXPECT_TRUE(Tank().GetComponent<engine::Animator>()->IsInState("Cheer")) << "levelComplete";

  world.StepSeconds(0.8);
  EXPECT_TRUE(levelEnds.empty()) << "2.5 s after the level was complete, not before";
  world.StepSeconds(0.15);
  EXPECT_EQ(levelEnds, std::vector<bool>{true});
  world.StepSeconds(3.0);
  EXPECT_EQ(levelEnds.size(), 1u) << "won once, though LevelComplete came twice";
}

TEST_F(Crew, ReEnablingLeavesOneSubscriptionPerChannel) {
  std::map<std::string, std::size_t> before;
  const char* channels[] = {"LevelComplete", "ZoomIn", "TankStopped", "PlatformCleared", "ZoomUnlock"};
  for (const char* name : channels) before[name] = world.Assets().Find<SimpleEvent>(name)->listeners.size();
  // The two pointers have different types, so the list is spelled as a vector of the common base
  // class. Each component goes through two off-and-on rounds; a handler not removed on disabling
  // would make its channel's count grow.
  for (engine::Component* component : std::vector<engine::Component*>{
           Tank().GetComponent<Brenvik::PlayerEndAnimation>(), Tank().GetComponent<Brenvik::HandsController>()}) {
    for (int i = 0; i < 2; ++i) {
      component->SetEnabled(false);
      component->SetEnabled(true);
    }
  }
  for (const char* name : channels) {
    EXPECT_EQ(world.Assets().Find<SimpleEvent>(name)->listeners.size(), before[name]) << name;
  }
}

}  // namespace

namespace {

// The shipped crew figure: every state of its controller moves it visibly.
class ShippedCrew : public testing::Test {
 protected:
  void SetUp() override {
    // A load error is recorded as a failure without ending the set-up, so one run reports all the
    // errors the load returns.
    for (const auto& error : world.World().Assets().Load(IRONCOURSE_SHIPPED_ASSETS)) ADD_FAILURE() << error.what();
    world.Start(0);
    member =
        &engine::Instantiate(*world.Assets().FindTemplate("CrewMember"), Vec3(0, 10, 0), engine::kIdentityRotation);
    world.StepFrames(1);
  }
  // Gives the world position of a part below the figure's root. The path must exist, since the
  // result of Find is used unchecked.
  Vec3 At(const char* path) { return member->GetTransform().Find(path)->Position(); }
  engine::Animator& Animator() { return *member->GetComponent<engine::Animator>(); }
  // How far a hand or the helmet travels at most from where it was when the state began.
  float Reach(const char* state, double seconds) {
    const char* parts[] = {"Figure/ArmR/Hand", "Figure/ArmL/Hand", "Figure/Head/Helmet"};
    Animator().Play(state);
    world.StepFrames(1);
    std::vector<Vec3> from;
    for (const char* part : parts) from.push_back(At(part));
    float farthest = 0.0f;
    for (double t = 0; t < seconds; t += TestWorld::kFrameTime) {
      world.StepFrames(1);
      for (std::size_t i = 0; i < from.size(); ++i) farthest = std::max(farthest, glm::distance(At(parts[i]), from[i]));
    }
    return farthest;
  }

  TestWorld world;
  SceneObject* member = nullptr;
};

TEST_F(ShippedCrew, EveryMomentMovesTheFigure) {
  struct Moment {
    const char* state;
    double seconds;
  };
  // The states follow one another on the same figure without a reset, since Reach takes fresh
  // starting points for each one.
  for (const Moment moment : {Moment{"Waiting", 2.0}, Moment{"Seated", 3.0}, Moment{"HandRise", 1.2},
                              Moment{"Victory", 0.8}, Moment{"Shoot", 0.3}, Moment{"Dance", 1.0}, Moment{"Hit", 0.6}}) {
    EXPECT_GT(Reach(moment.state, moment.seconds), 0.04f) << moment.state;
  }
}

TEST_F(ShippedCrew, AClearRaisesTheHandOverTheHeadAndTheFinishBothHands) {
  Animator().SetBool("levelStart", true);
  world.StepSeconds(0.5);
  EXPECT_TRUE(Animator().IsInState("Seated"));
  Animator().Play("HandRise");
  // The hand is checked 0.3 s into the rise; the next wait takes the total to 1.5 s, by when the
  // state must have returned to Seated by itself.
  world.StepSeconds(0.3);
  EXPECT_GT(At("Figure/ArmR/Hand").y, At("Figure/Head").y) << "the hand is up";
  world.StepSeconds(1.2);
  EXPECT_TRUE(Animator().IsInState("Seated")) << "and down again";
  EXPECT_LT(At("Figure/ArmR/Hand").y, At("Figure/Head").y);

  // Nothing is played by name this time: the parameter alone has to lead from Seated to Victory
  // within 0.1 s, with both hands already above the head.
  Animator().SetBool("levelComplete", true);
  world.StepSeconds(0.1);
  EXPECT_TRUE(Animator().IsInState("Victory"));
  EXPECT_GT(At("Figure/ArmR/Hand").y, At("Figure/Head").y);
  EXPECT_GT(At("Figure/ArmL/Hand").y, At("Figure/Head").y);
}

}  // namespace
