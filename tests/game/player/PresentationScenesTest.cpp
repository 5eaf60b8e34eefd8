/*
 * Tests the staged scenes around the game: a tank revealed part by part to a builder's blows, a
 * scripted girl who dances, jumps and fires, and the choice of a tank. PresentationScenes puts all
 * of them in one scene with shared channels and a shared animator controller. The BuilderFigure
 * tests use smaller worlds of their own, one where the blow animation itself calls for the next
 * part and one that draws the scene and reads a pixel. Delays, reveals and flights run on
 * simulated time, so the steps between checks are chosen to fall just before or after the
 * durations in the data.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Text.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/player/CharacterSelectClick.h"
#include "game/player/CharacterSelectionHandler.h"
#include "game/player/GirlAnimationsController.h"
#include "game/player/TankBuilding.h"
#include "support/MathExpect.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::TankBuilding;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Events::StringEvent;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using engine::SceneObject;
using engine::Vec3;
using testing_support::TestData;
using testing_support::TestWorld;
using testing_support::VecNear;

// No transition leads into Hit, so a blow has to play that state directly. It leaves for Idle by
// itself when its 0.5 s are over. Shooting and Dancing can be entered from any state while their
// Bool is set.
constexpr const char* kShared = R"([
  {"name": "Restart", "type": "SimpleEvent"}, {"name": "CharacterSelected", "type": "StringEvent"},
  {"name": "SelectedPlayer", "type": "IntVariable", "val": 0},
  {"name": "Selection", "type": "CharacterSelectionHandler", "_selectedPlayer": "SelectedPlayer", "_onRestart": "Restart"},
  {"name": "TimeScalingSystem", "type": "TimeScalingSystem", "_slowMotionValue": 0.5, "_transitionTime": 0.5,
   "_onRestart": "Restart", "_ease": "OutQuad"},
  {"name": "Figure", "type": "AnimatorController",
   "parameters": [{"name": "Shoot", "type": "Bool"}, {"name": "Dance", "type": "Bool"}],
   "states": [{"name": "Idle", "loop": true}, {"name": "Hit", "length": 0.5}, {"name": "Shooting", "loop": true},
              {"name": "Dancing", "loop": true}],
   "transitions": [{"from": "Any State", "to": "Shooting", "conditions": [{"parameter": "Shoot", "mode": "If"}]},
                   {"from": "Any State", "to": "Dancing", "conditions": [{"parameter": "Dance", "mode": "If"}]},
                   {"from": "Hit", "to": "Idle", "exitTime": 1}]}])";

// A tank of three parts (the last two stacked), its builder standing aside, and the scripted girl
// with her missile.
TestData SceneData() {
  // Hull has no renderer of its own but two cubes as children, which makes it the case of one part
  // with several renderers. The click uses Builder as the character and Girl as the camera, so the
  // Girl's direction shows where the camera turned.
  TestData data;
  data.Shared("shared/scene.json", kShared)
      .Template("Puff", R"({"name": "Puff"})")
      .Template("Rocket", R"({"name": "Rocket", "components": [
          {"type": "Rigidbody", "useGravity": false}, {"type": "Missile", "_speed": 1, "_distance": 6}]})")
      .Scene("Build", R"({"objects": [
          {"name": "Tank", "components": [
             {"type": "TankBuilding", "_parts": ["Tank/Hull", "Tank/Turret", "Tank/Gun"], "_particles": "Puff",
              "_playerAnimator": "Builder:Animator", "_duration": 1, "_delay": 0.5}],
           "children": [
             {"name": "Hull", "transform": {"position": [0, 0.5, 0]}, "children": [
                {"name": "Left", "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
                {"name": "Right", "transform": {"position": [0, 1, 0]}, "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]},
             {"name": "Turret", "transform": {"position": [0, 1.5, 0]}, "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
             {"name": "Gun", "transform": {"position": [0, 2, 1]}, "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]},
          {"name": "Builder", "transform": {"position": [4, 0.8, 0]},
           "components": [{"type": "Animator", "controller": "Figure"}]},
          {"name": "Girl", "transform": {"position": [0, 0, -3]}, "components": [
             {"type": "Animator", "controller": "Figure"},
             {"type": "GirlAnimationsController", "_gameplayPosition": [0, 1, 0], "_missile": "Rocket",
              "_missileOrigin": "Launcher", "_timeScalingSystem": "TimeScalingSystem"}]},
          {"name": "Launcher", "transform": {"position": [1, 1, 0], "rotation": [0, 90, 0]}},
          {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
             {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""},
                                                {"type": "CharacterSelectTitle", "_onCharacterSelected": "CharacterSelected"}]},
             {"name": "Heavy", "components": [{"type": "RectTransform"}, {"type": "Button"},
                {"type": "CharacterSelectClick", "_selectedPlayer": "SelectedPlayer", "_character": "Builder",
                 "_camera": "Girl", "_onCharacterSelected": "CharacterSelected", "name": "Heavy", "value": 2}]}]}]})");
  return data;
}

class PresentationScenes : public testing::Test {
 protected:
  void SetUp() override {
    world.Load(SceneData()).Start();
    world.StepFrames(1);
  }
  // Finds roots by name and takes the first match. Clones in these tests are roots too, so
  // "Rocket(Clone)" can be looked up here, and this throws if it is already gone.
  SceneObject& Root(const std::string& name) {
    for (SceneObject* root : world.Scenes().ActiveScene().Roots()) {
      if (root->Name() == name) return *root;
    }
    throw std::runtime_error("no root " + name);
  }
  // Gives 0 for a missing object where Root would throw, which suits checks that a clone has not
  // come yet or has gone.
  int Count(const std::string& name) {
    int count = 0;
    for (SceneObject* root : world.Scenes().ActiveScene().Roots()) count += root->Name() == name ? 1 : 0;
    return count;
  }
  TankBuilding& Building() { return *Root("Tank").GetComponent<TankBuilding>(); }
  // Reads the value from the renderer's own property block, because each renderer is revealed to
  // its own height. The path starts below Tank and must end at an object with a MeshRenderer:
  // "Hull/Left" works, "Hull" does not.
  float Progress(const char* path) {
    engine::MaterialPropertyBlock block;
    Root("Tank").GetTransform().Find(path)->Owner().GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
    return block.GetFloat("Progress");
  }
  engine::Animator& BuilderAnimator() { return *Root("Builder").GetComponent<engine::Animator>(); }

  TestWorld world;
};

TEST_F(PresentationScenes, EachBlowRevealsTheNextPartFromTheGroundUp) {
  Building().Build();
  // From the builder at (4, 0.8, 0) to the hull at (0, 0.5, 0) the line slopes down by 0.3. The
  // expected direction is exactly -x, so the height difference must be dropped and the builder
  // stays upright.
  EXPECT_NEAR(glm::dot(Root("Builder").GetTransform().Forward(), Vec3(-1, 0, 0)), 1.0f, 1e-4f)
      << "the builder turns to the part, level";
  world.StepFrames(1);
  EXPECT_TRUE(BuilderAnimator().IsInState("Hit"));
  EXPECT_EQ(Count("Puff(Clone)"), 0) << "the part appears after the blow's delay";
  // The delay is 0.5 s and one frame has passed already, so the part has just appeared.
  // CurrentPart moves on at this moment and not at the call to Build.
  world.StepSeconds(0.5);
  EXPECT_EQ(Count("Puff(Clone)"), 1);
  EXPECT_EQ(Building().CurrentPart(), 1);
  world.StepSeconds(0.5);
  // The lower cube reaches 1 unit up, the upper 2: each reveal ends one unit above its top.
  EXPECT_NEAR(Progress("Hull/Left"), 1.0f, 0.1f) << "linear, half way";
  // Left is centred at 0.5 with its top at 1, so its reveal ends at 2; Right is centred at 1.5
  // with its top at 2 and ends at 3. Both take the same second, so half way they stand at about 1
  // and 1.5, a ratio of 1.5 at any moment of the reveal.
  EXPECT_NEAR(Progress("Hull/Right") / Progress("Hull/Left"), 1.5f, 1e-3f) << "each renderer to its own height";
  world.StepSeconds(0.55);
  EXPECT_NEAR(Progress("Hull/Left"), 2.0f, 1e-3f);
  EXPECT_NEAR(Progress("Hull/Right"), 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Progress("Turret"), 0.0f) << "the next part waits for its blow";
  // The puff came about 0.5 s after the blow. Since then 0.5 + 0.55 + 1.5 = 2.55 s have gone by,
  // just over its life of 2.5 s.
  world.StepSeconds(1.5);
  EXPECT_EQ(Count("Puff(Clone)"), 0) << "the puff is gone 2.5 s after it came";
}

TEST_F(PresentationScenes, BlowsOnOnePartNeverRunPastTheLastPart) {
  // Each round steps 0.6 s, past the delay of 0.5 s but short of the 1 s reveal, so the next part
  // is begun while the one before is still rising. The second call in a round comes while the
  // first is pending and must not move the count by two.
  for (int round = 0; round < 3; ++round) {
    Building().Build();
    Building().Build();
    world.StepSeconds(0.6);
    EXPECT_EQ(Building().CurrentPart(), round + 1) << "two blows within the delay address one part";
  }
  // Time for the last part's reveal to run; its progress would stay at 0 if a double blow had
  // jumped over it.
  world.StepSeconds(1.0);
  EXPECT_GT(Progress("Gun"), 0.0f) << "no part was skipped";
  Building().Build();
  world.StepSeconds(1.0);
  EXPECT_EQ(Building().CurrentPart(), 3) << "a blow after the last part does nothing";
  EXPECT_FALSE(BuilderAnimator().IsInState("Hit"));
}

TEST_F(PresentationScenes, ABuildingThatGoesTakesItsPendingRevealAlong) {
  Building().Build();
  // Destroys the tank inside the 0.5 s delay, when the blow has been struck but the part has not
  // appeared. The puff would be a root of its own, so it would be counted even with the tank gone.
  engine::Destroy(&Root("Tank"));
  world.StepSeconds(1.0);
  EXPECT_EQ(Count("Puff(Clone)"), 0);
}

TEST_F(PresentationScenes, TheGirlShootsDancesJumpsAndFiresAMissileAhead) {
  auto& girl = *Root("Girl").GetComponent<Brenvik::GirlAnimationsController>();
  auto& animator = *Root("Girl").GetComponent<engine::Animator>();
  girl.Shoot();
  world.StepFrames(1);
  EXPECT_TRUE(animator.IsInState("Shooting"));
  girl.Dance();
  world.StepFrames(1);
  EXPECT_TRUE(animator.GetBool("Dance"));

  girl.TankJump();
  // The jump goes from (0, 0, -3) to the "_gameplayPosition" of (0, 1, 0); the extra 0.02 s puts
  // the check past its end.
  world.StepSeconds(0.62);
  EXPECT_TRUE(VecNear(Root("Girl").GetTransform().LocalPosition(), Vec3(0, 1, 0), 1e-3f)) << "into the tank in 0.6 s";

  girl.LaunchMissileForward();
  // The launcher stands at (1, 1, 0) and is turned 90 degrees about y, so its forward is +x. The
  // rocket starts 0.5 above it and should keep that height and z 0 while x grows.
  EXPECT_TRUE(VecNear(Root("Rocket(Clone)").GetTransform().Position(), Vec3(1, 1.5f, 0))) << "half a unit above";
  world.StepSeconds(0.5);
  const Vec3 flying = Root("Rocket(Clone)").GetTransform().Position();
  EXPECT_GT(flying.x, 2.0f) << "along the launcher's forward";
  EXPECT_TRUE(VecNear(flying, Vec3(flying.x, 1.5f, 0), 1e-3f));
  // Brings the flight to 1.02 s, just over the rocket's 1 s, after which it must have removed
  // itself.
  world.StepSeconds(0.52);
  EXPECT_EQ(Count("Rocket(Clone)"), 0);

  girl.StartSM();
  world.StepFrames(1);
  // 0.2 is not the TimeScalingSystem's "_slowMotionValue" of 0.5, so the girl's slow motion
  // doesn't use that setting. It also skips the transition, since one frame is enough.
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.2f) << "at once";
  girl.StopSM();
  // The way back may take the 0.5 s transition. Even if all of that ran at a fifth of normal speed
  // it would need 2.5 s, so 3 s is enough.
  world.StepSeconds(3.0);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PresentationScenes, ChoosingATankNamesItAndTheHandlerRebuildsTheLevel) {
  int restarts = 0;
  world.Assets().Find<SimpleEvent>("Restart")->eventHappen.AddListener(
      engine::Callback<>::Function([&restarts] { ++restarts; }));
  SceneObject& heavy = Root("Canvas").GetTransform().Find("Heavy")->Owner();
  // One click has three results: the value 2 goes into SelectedPlayer, the name "Heavy" reaches
  // the title through the CharacterSelected channel, and the camera begins to turn.
  heavy.GetComponent<Brenvik::CharacterSelectClick>()->OnButtonClick();
  EXPECT_EQ(world.Assets().Find<IntVariable>("SelectedPlayer")->Value(), 2);
  EXPECT_EQ(Root("Canvas").GetTransform().Find("Title")->Owner().GetComponent<engine::ui::Text>()->GetText(), "Heavy");
  world.StepSeconds(0.55);
  // The direction from Girl at (0, 0, -3) to Builder at (4, 0.8, 0) is (4, 0.8, 3). Unlike the
  // builder's turn to a part, this one keeps the height difference.
  EXPECT_NEAR(glm::dot(Root("Girl").GetTransform().Forward(), glm::normalize(Vec3(4, 0.8f, 3))), 1.0f, 1e-3f)
      << "the camera turns to the chosen tank";
  EXPECT_EQ(restarts, 0) << "a click only chooses";

  // The handler, not the click, raises Restart. It stores the new player and raises the channel
  // once.
  world.Assets().Find<Brenvik::CharacterSelectionHandler>("Selection")->SelectPlayer(1);
  EXPECT_EQ(world.Assets().Find<IntVariable>("SelectedPlayer")->Value(), 1);
  EXPECT_EQ(restarts, 1);
}

}  // namespace

namespace {

// Here the Figure carries both the Animator and the TankBuilding, and its Hit clip calls Build at
// 0.35 s. One call from outside therefore keeps itself going: each blow's event strikes the next
// one until no part is left. No particles are set, and the build has to work without them.
TEST(BuilderFigure, OneBlowStartsTheWholeBuildAPartABlow) {
  TestWorld world;
  world
      .Load(TestData()
                .Shared("shared/builder.json", R"([{"name": "Builder", "type": "AnimatorController",
                  "states": [{"name": "Idle", "loop": true},
                             {"name": "Hit", "length": 0.6, "events": [{"time": 0.35, "function": "Build"}]}],
                  "transitions": [{"from": "Hit", "to": "Idle", "exitTime": 1}]}])")
                .Scene("Build", R"({"objects": [
                  {"name": "Figure", "transform": {"position": [3, 0, 0]}, "components": [
                     {"type": "Animator", "controller": "Builder"},
                     {"type": "TankBuilding", "_parts": ["Hull", "Turret", "Gun"], "_playerAnimator": "Figure",
                      "_duration": 0.5, "_delay": 0.2}]},
                  {"name": "Hull", "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
                  {"name": "Turret", "transform": {"position": [0, 1, 0]}, "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
                  {"name": "Gun", "transform": {"position": [0, 1, 1]}, "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]})"))
      .Start();
  world.StepFrames(1);
  // Figure must stay the first object in the scene data, because it is fetched by index.
  SceneObject& figure = world.Scenes().ActiveScene().Root(0);
  auto& building = *figure.GetComponent<TankBuilding>();
  building.Build();
  // Timeline from the call: the first part appears at 0.2 s; the event at 0.35 s strikes again and
  // the second part follows at 0.55 s. The checks at 0.3 s and 0.65 s each fall between two parts.
  world.StepSeconds(0.3);
  EXPECT_EQ(building.CurrentPart(), 1) << "the first part, 0.2 s after the call";
  world.StepSeconds(0.35);
  EXPECT_EQ(building.CurrentPart(), 2) << "the blow's event builds the next";
  // The second blow's event comes at about 0.7 s and the third part at about 0.9 s. The third
  // blow's event finds nothing left to build, so its clip runs out at about 1.3 s and the figure
  // returns to Idle, well before this step ends.
  world.StepSeconds(2.0);
  EXPECT_EQ(building.CurrentPart(), 3) << "and so on to the last";
  EXPECT_TRUE(figure.GetComponent<engine::Animator>()->IsInState("Idle")) << "then the builder rests";
}

}  // namespace

namespace {

// Drawn: a part with the reveal material is not there until its blow, then stands whole.
TEST(BuilderFigure, ThePartAppearsFromTheGroundUp) {
  // Headless but with offscreen rendering, because this test needs real pixels. The tank has no
  // builder here, so the reveal also has to work without an animator.
  TestWorld world(1, {.headless = true, .offscreenRendering = true});
  world
      .Load(TestData()
                .Shared("shared/reveal.json", R"([{"name": "Reveal", "type": "Material", "shader": "Reveal",
                  "properties": {"_BaseColor": "#FF2020", "Progress": 0}}])")
                .Scene("Build", R"({"objects": [
                  {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0.5, -5]},
                   "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#000000"}]},
                  {"name": "Tank", "components": [{"type": "TankBuilding", "_parts": ["Part"], "_duration": 0.5, "_delay": 0.1}]},
                  {"name": "Part", "transform": {"position": [0, 0.5, 0]},
                   "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": "Reveal"}]}]})"))
      .Start();
  engine::RenderModule& render = *world.World().Module<engine::RenderModule>();
  // The request must come before the frame it is to capture, and the picture is taken after that
  // frame. Each call therefore moves the world on by one frame. The camera faces the centre of the
  // cube, so the middle pixel lies on the part when it is drawn.
  const auto middle = [&] {
    render.RequestCapture();
    world.StepFrames(1);
    std::optional<engine::Image> picture = render.TakeCapture();
    if (!picture) throw std::runtime_error("no picture was captured");
    return picture->Pixel(picture->Width() / 2, picture->Height() / 2);
  };
  // The background is black and the part's colour is mostly red, so the red channel alone tells an
  // undrawn part from a drawn one.
  EXPECT_LT(middle().r, 0.1f) << "not drawn before its blow";
  // Index 1 is Tank, the second object in the scene data after the camera.
  world.Scenes().ActiveScene().Root(1).GetComponent<TankBuilding>()->Build();
  // The delay of 0.1 s and the reveal of 0.5 s end at 0.6 s, so at 0.8 s the part stands whole.
  world.StepSeconds(0.8);
  EXPECT_GT(middle().r, 0.3f) << "revealed";
}

}  // namespace
