/*
 * Checks the Animator by stepping a small world a known number of frames and comparing states,
 * poses and fired events with values worked out by hand. A frame is 1/60 s, so frame counts
 * convert directly to state times. Most tests share a fixture with one controller and one figure,
 * on which a probe component records the events; the last one loads broken controllers and checks
 * the error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;
using testing_support::TestData;
using testing_support::TestWorld;

// Hears the animation events of the figure it sits on.
class EventProbe final : public engine::Component {
 public:
  // Records the state time as read inside the callback, which shows where playback stood when the
  // event came.
  void Step() { steps.push_back(GetComponent<Animator>()->StateTime()); }
  void Count(int value) { counts.push_back(value); }
  void Shout(std::string text) { shouts.push_back(std::move(text)); }
  // Changes state from within an event, while later events of the same frame are still due.
  void Turn() { GetComponent<Animator>()->Play("Idle"); }

  // The names given here are what the controller's "function" entries refer to, so both must
  // change together.
  static void Describe(engine::TypeBuilder<EventProbe>& type) {
    type.Method("Step", &EventProbe::Step)
        .Method("Count", &EventProbe::Count)
        .Method("Shout", &EventProbe::Shout)
        .Method("Turn", &EventProbe::Turn);
  }

  std::vector<float> steps;
  std::vector<int> counts;
  std::vector<std::string> shouts;
};

IRONCOURSE_TYPE(EventProbe, engine::Component);

// The times here are the basis of the numbers in the tests below. The Arm's scale keys and Jump's
// events are listed latest first on purpose of the order checks: the results must follow time, not
// the order in the data. Jump and Wave do not loop, and Wave runs at double speed.
constexpr const char* kController = R"([{"name": "Walker", "type": "AnimatorController",
  "parameters": [{"name": "isRunning", "type": "Bool"}, {"name": "Jump", "type": "Trigger"},
                 {"name": "Lives", "type": "Int", "default": 3}, {"name": "Tired", "type": "Float"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1, "loop": true, "tracks": [
      {"path": "Body", "property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]},
      {"path": "Body/Arm", "property": "Scale", "interpolation": "Smooth",
       "keys": [{"time": 1, "value": [2, 2, 2]}, {"time": 0, "value": [1, 1, 1]}]}]},
    {"name": "Run", "length": 0.5, "loop": true, "events": [{"time": 0.25, "function": "Step"}], "tracks": [
      {"path": "Body/Arm", "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 360, 0]}]}]},
    {"name": "Jump", "length": 0.5, "events": [{"time": 0.5, "function": "Shout", "stringParameter": "landed"},
                                               {"time": 0, "function": "Count", "intParameter": 3}]},
    {"name": "Wave", "length": 1, "speed": 2, "events": [{"time": 0.205, "function": "Turn"}, {"time": 0.215, "function": "Step"}]},
    {"name": "Rest", "length": 1, "loop": true}],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]},
    {"from": "Jump", "to": "Idle", "exitTime": 1},
    {"from": "Any State", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
    {"from": "Idle", "to": "Rest", "conditions": [{"parameter": "Lives", "mode": "Equals", "threshold": 0},
                                                  {"parameter": "Tired", "mode": "Greater", "threshold": 0.5}]}]}])";

// The names of the children must match the track paths "Body" and "Body/Arm", and the probe must
// sit beside the Animator for its methods to be found.
constexpr const char* kScene = R"({"objects": [{"name": "Figure",
  "components": [{"type": "Animator", "controller": "Walker"}, {"type": "EventProbe"}],
  "children": [{"name": "Body", "children": [{"name": "Arm"}]}]}]})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Load(TestData().Shared("shared/animation.json", kController).Scene("Game", kScene));
    world_.Start();
    animator_ = engine::FindObjectOfType<Animator>();
    // Stops here if the scene has no Animator, as the next line dereferences it.
    ASSERT_NE(animator_, nullptr);
    probe_ = animator_->GetComponent<EventProbe>();
  }
  // The time scale is global, and a test that changes it may stop before setting it back; without
  // this the next test would run at the wrong speed.
  void TearDown() override { engine::Time::SetTimeScale(1.0f); }

  // Dereferences the result unchecked, so `path` must exist in the scene.
  engine::Transform& Find(const char* path) { return *animator_->GetTransform().Find(path); }

  TestWorld world_;
  Animator* animator_ = nullptr;
  EventProbe* probe_ = nullptr;
};

// Run lasts 0.5 s, or 30 frames, with its event at 0.25 s, so it fires around frames 15, 45, 75
// and 105: four times in 120 frames. The checkpoints lie a frame to either side of the first two,
// so rounding at the exact frame does not matter.
TEST_F(AnimatorTest, EventsFireOncePerPassAndAgainOnEachLoop) {
  animator_->SetBool("isRunning", true);
  const struct {
    int frames;
    std::size_t steps;
  } checkpoints[] = {{14, 0}, {16, 1}, {44, 1}, {46, 2}, {120, 4}};
  int stepped = 0;
  for (const auto& checkpoint : checkpoints) {
    // Checkpoints are totals from the start, so only the difference is stepped: 14, then 2, 28, 2
    // and 74 frames.
    world_.StepFrames(checkpoint.frames - stepped);
    stepped = checkpoint.frames;
    EXPECT_EQ(probe_->steps.size(), checkpoint.steps) << "after " << checkpoint.frames << " frames";
  }
  for (std::size_t pass = 0; pass < probe_->steps.size(); ++pass) {
    // State time runs on across loops instead of wrapping: 0.25, 0.75, 1.25, 1.75. An event may
    // come up to a frame late.
    EXPECT_NEAR(probe_->steps[pass], 0.25f + 0.5f * static_cast<float>(pass), 1.0f / 60.0f);
  }
}

TEST_F(AnimatorTest, StatesThatDoNotLoopFireTheirEventsOnceInTimeOrder) {
  animator_->SetTrigger("Jump");
  world_.StepFrames(1);
  EXPECT_EQ(animator_->CurrentStateName(), "Jump");
  // The event at time 0 fires in the very frame that enters the state.
  EXPECT_EQ(probe_->counts, std::vector<int>{3});
  // 1 + 29 frames make 0.5 s, the end of the state, and an event placed right at the end must
  // still fire.
  world_.StepFrames(29);
  EXPECT_EQ(probe_->shouts, std::vector<std::string>{"landed"});
  // Long enough to leave Jump and stay in Idle, so a repeated event would show.
  world_.StepFrames(60);
  EXPECT_EQ(probe_->counts.size(), 1u);
  EXPECT_EQ(probe_->shouts.size(), 1u);
}

TEST_F(AnimatorTest, ABoolSwitchesStatesThroughTransitions) {
  world_.StepFrames(3);
  EXPECT_EQ(animator_->CurrentStateName(), "Idle");
  animator_->SetBool("isRunning", true);
  EXPECT_TRUE(animator_->GetBool("isRunning"));
  world_.StepFrames(1);
  EXPECT_EQ(animator_->CurrentStateName(), "Run");
  // The new state already advances in the frame that enters it, so its time is one frame and not
  // zero.
  EXPECT_NEAR(animator_->StateTime(), 1.0f / 60.0f, 1e-5f);
  animator_->SetBool("isRunning", false);
  world_.StepFrames(1);
  EXPECT_EQ(animator_->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  animator_->SetTrigger("Jump");
  world_.StepFrames(1);
  EXPECT_EQ(animator_->CurrentStateName(), "Jump");
  world_.StepFrames(31);  // the jump ends and goes back to idle, without jumping again
  EXPECT_EQ(animator_->CurrentStateName(), "Idle");
  world_.StepFrames(30);
  EXPECT_EQ(animator_->CurrentStateName(), "Idle");

  // Set while it cannot be used (no state goes from Jump to Jump), it waits for its transition.
  animator_->SetTrigger("Jump");
  world_.StepFrames(1);
  animator_->SetTrigger("Jump");
  world_.StepFrames(32);
  EXPECT_EQ(animator_->CurrentStateName(), "Jump");
  // One count for each jump: the first, the second, and the one that the waiting trigger started
  // as soon as the second had ended.
  EXPECT_EQ(probe_->counts.size(), 3u);
  animator_->ResetTrigger("Jump");
  // More than the 30 frames a jump lasts, so the third one ends; the trigger is spent and no
  // fourth follows.
  world_.StepFrames(40);
  EXPECT_EQ(animator_->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
  animator_->SetInteger("Lives", 0);
  world_.StepFrames(2);
  // Lives alone meets its condition, but Tired is not yet above 0.5.
  EXPECT_EQ(animator_->CurrentStateName(), "Idle");
  animator_->SetFloat("Tired", 0.75f);
  world_.StepFrames(1);
  EXPECT_EQ(animator_->CurrentStateName(), "Rest");
  EXPECT_EQ(animator_->GetInteger("Lives"), 0);
  EXPECT_FLOAT_EQ(animator_->GetFloat("Tired"), 0.75f);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndEventsMaySwitchAgain) {
  world_.StepFrames(10);
  animator_->Play("Wave");
  // Checked before any frame is stepped: Play does not wait for the next update.
  EXPECT_EQ(animator_->CurrentStateName(), "Wave");
  EXPECT_EQ(animator_->StateTime(), 0.0f);
  // Wave plays twice as fast; its event at 0.205 s plays Idle, so the one at 0.215 s, in the same
  // frame, never comes.
  world_.StepFrames(7);
  // At double speed six frames reach 0.2 s and the seventh 0.233 s, so both events fall due in
  // that seventh frame.
  EXPECT_EQ(animator_->CurrentStateName(), "Idle");
  EXPECT_TRUE(probe_->steps.empty());
  // An unknown name leaves the current state playing and is only logged.
  animator_->Play("Nowhere");
  EXPECT_EQ(animator_->CurrentStateName(), "Idle");
  EXPECT_TRUE(world_.Log().Contains("has no state \"Nowhere\""));
}

TEST_F(AnimatorTest, TracksMoveTheFigureInGameTime) {
  world_.StepFrames(15);
  // 15 frames are 0.25 s, a quarter of Idle's one-second rise from 0 to 1.
  EXPECT_NEAR(Find("Body").LocalPosition().y, 0.25f, 1e-4f);
  // Smooth keys, flat at both ends: 3s² - 2s³ of the way at s = 0.25.
  EXPECT_NEAR(Find("Body/Arm").LocalScale().x, 1.0f + 0.15625f, 1e-4f);
  engine::Time::SetTimeScale(0.5f);
  // At half speed 30 frames add only 0.25 s, which brings the body to 0.5.
  world_.StepFrames(30);
  EXPECT_NEAR(Find("Body").LocalPosition().y, 0.5f, 1e-4f);
  engine::Time::SetTimeScale(1.0f);

  // Rotation keys from 0 to 360 degrees make a whole turn, angle by angle: 2/3 of it after 1/3 s.
  animator_->SetBool("isRunning", true);
  world_.StepFrames(20);
  // 0 and 360 degrees are the same orientation, so blending the two end orientations would leave
  // the arm still; 240 shows that the angles themselves are interpolated.
  EXPECT_NEAR(engine::EulerAngles(Find("Body/Arm").LocalRotation()).y, 240.0f, 1e-2f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsStill) {
  world_.StepFrames(6);
  animator_->SetEnabled(false);
  const float held = Find("Body").LocalPosition().y;
  world_.StepFrames(30);
  // Compared exactly, since a disabled Animator must not move the body at all.
  EXPECT_EQ(Find("Body").LocalPosition().y, held);
  animator_->SetEnabled(true);
  world_.StepFrames(6);
  // 6 + 6 frames are 0.2 s: playback resumes where it stopped. Had the 30 disabled frames counted,
  // the body would be at 0.7.
  EXPECT_NEAR(Find("Body").LocalPosition().y, 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, MistakesAtRunTimeAreWarnings) {
  animator_->SetBool("isFlying", true);
  animator_->SetBool("Lives", true);
  EXPECT_TRUE(world_.Log().Contains("has no parameter \"isFlying\""));
  EXPECT_TRUE(world_.Log().Contains("\"Lives\" on \"Figure\" is of type Int, not Bool"));
  // The call with the wrong type must leave the parameter at its default of 3.
  EXPECT_EQ(animator_->GetInteger("Lives"), 3);
}

// Each case holds one mistake and must give exactly one error, whose text contains `problem`.
TEST(AnimatorDataTest, ControllerMistakesAreDataErrors) {
  const struct {
    const char* what;
    const char* controller;
    const char* problem;
  } cases[] = {
      {"unknown parameter", R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
           "conditions": [{"parameter": "Go"}]}])",
       "there is no parameter \"Go\""},
      {"mode of another type", R"("parameters": [{"name": "Go", "type": "Float"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Go", "mode": "If"}]}])",
       "the mode If does not test a parameter of type Float"},
      {"unknown target", R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}])",
       "there is no state \"B\" to go to"},
      {"unknown source", R"("states": [{"name": "A"}], "transitions": [{"from": "C", "to": "A", "exitTime": 1}])",
       "there is no state \"C\" to go from"},
      {"nothing to wait for", R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}])",
       "needs conditions or an exit time"},
      {"twin states", R"("states": [{"name": "A"}, {"name": "A"}])", "two states are named \"A\""},
      {"no keys", R"("states": [{"name": "A", "tracks": [{"path": "Body"}]}])", "a track needs at least one key"},
      {"no length", R"("states": [{"name": "A", "length": 0}])", "the length must be positive"},
      {"unknown default", R"("states": [{"name": "A"}], "defaultState": "B")", "there is no state \"B\""},
      {"no states", R"("states": [])", "at least one state"},
  };
  for (const auto& c : cases) {
    // Adds the case's name to a failure message, as all cases share the same checks.
    SCOPED_TRACE(c.what);
    TestWorld world;
    // `controller` is only the inside of a JSON object: the text before it opens the list and the
    // object, and "}]" closes them.
    const auto errors = world.TryLoad(
        TestData().Shared("shared/animation.json",
                          std::string(R"([{"name": "Broken", "type": "AnimatorController", )") + c.controller + "}]"));
    // Must stop the test on failure, because the next line reads the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(std::string(errors[0].what()).find(c.problem), std::string::npos) << errors[0].what();
  }
}

}  // namespace
