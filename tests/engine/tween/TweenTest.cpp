/*
 * Checks how tweens of plain values keep time, loop, stop and call back. The fixture's Watched
 * makes a linear tween of value_ whose callbacks add their names to events_, so a test can compare
 * both the number reached and the order of calls. StepFrames moves time on at 60 frames to the
 * second, and linear easing lets a midway value be worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::SceneObject;
using engine::Tween;
namespace Tweens = engine::Tweens;

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { world_.Start(); }

  // A linear tween of value_ to `end` over `seconds`, noting its callbacks in events_.
  Tween Watched(float end, float seconds) {
    // The tween writes straight into value_ and the callbacks hold this fixture. The handle
    // returned lets a test chain on a delay, loops or a link before the first update.
    return Tweens::To(value_, end, seconds)
        .SetEase(Ease::Linear)
        .OnStepComplete([this] { events_.push_back("step"); })
        .OnComplete([this] { events_.push_back("complete"); })
        .OnKill([this] { events_.push_back("kill"); });
  }

  testing_support::TestWorld world_;
  float value_ = 0.0f;
  std::vector<std::string> events_;
};

TEST_F(TweenTest, ATweenTakesItsDurationInGameFramesAndThenIsGone) {
  const Tween tween = Watched(10.0f, 1.0f);
  world_.StepFrames(30);
  EXPECT_NEAR(value_, 5.0f, 1e-4f);
  EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-5f);
  EXPECT_TRUE(tween.IsPlaying());
  // Frame 59 must still be silent. Frame 60 lands on exactly 10, not nearly, and raises the three
  // callbacks in this order; the handle may still be asked about the tween afterwards.
  world_.StepFrames(29);
  EXPECT_TRUE(events_.empty());
  world_.StepFrames(1);
  EXPECT_EQ(value_, 10.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"step", "complete", "kill"}));
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, AZeroSecondTransitionReachesItsTargetOnItsFirstUpdate) {
  // Making the tween writes nothing, even with no duration; the first frame does the whole move
  // and still counts as one loop step.
  Watched(4.0f, 0.0f);
  EXPECT_EQ(value_, 0.0f);
  world_.StepFrames(1);
  EXPECT_EQ(value_, 4.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"step", "complete", "kill"}));
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
  float unscaled = 0.0f;
  Watched(10.0f, 1.0f);
  Tweens::To(unscaled, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdateMode(engine::UpdateMode::Unscaled);
  engine::Time::SetTimeScale(0.5f);
  world_.StepFrames(60);
  EXPECT_NEAR(value_, 5.0f, 1e-4f);
  EXPECT_EQ(unscaled, 10.0f);
}

TEST_F(TweenTest, TheStartValueIsTakenWhenTheDelayIsOver) {
  const Tween tween = Watched(10.0f, 1.0f).SetDelay(0.5f);
  world_.StepFrames(10);
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(tween.Elapsed(), 0.0f);
  // Changed while the delay still runs. At frame 60 the move is 0.5 s old: 4 + (10 - 4) × 0.5 = 7,
  // where a start taken early would give 5.
  value_ = 4.0f;
  world_.StepFrames(50);  // 1 s: half way through the move from 4 to 10
  EXPECT_NEAR(value_, 7.0f, 1e-4f);
  world_.StepFrames(30);
  EXPECT_EQ(value_, 10.0f);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsAndFromPlaysBackToTheCurrentValue) {
  value_ = 3.0f;
  Watched(2.0f, 1.0f).SetRelative();
  world_.StepFrames(60);
  EXPECT_EQ(value_, 5.0f);
  Watched(10.0f, 1.0f).From();
  EXPECT_EQ(value_, 10.0f) << "a from-tween jumps to its given value at once";
  world_.StepFrames(30);
  EXPECT_NEAR(value_, 7.5f, 1e-4f);
  world_.StepFrames(30);
  EXPECT_EQ(value_, 5.0f);
}

TEST_F(TweenTest, ValuesGoThroughTheirAccessorsAndFadesKeepTheOtherChannels) {
  engine::Vec3 offset(0.0f);
  engine::Quat turn = engine::EulerRotation({0.0f, 350.0f, 0.0f});
  engine::Color tint = engine::Color::Red().WithAlpha(0.0f);
  engine::Color shade = engine::Color::Blue();
  Tweens::To<engine::Vec3>([&] { return offset; }, [&](engine::Vec3 v) { offset = v; }, {2.0f, 4.0f, 6.0f}, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To<engine::Quat>([&] { return turn; }, [&](engine::Quat q) { turn = q; },
                           engine::EulerRotation({0.0f, 10.0f, 0.0f}), 1.0f)
      .SetEase(Ease::Linear);
  Tweens::Fade([&] { return tint; }, [&](engine::Color c) { tint = c; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::Fade(shade, 0.0f, 1.0f).SetEase(Ease::Linear);
  world_.StepFrames(30);
  EXPECT_NEAR(offset.y, 2.0f, 1e-4f);
  EXPECT_LT(engine::AngleBetween(turn, engine::kIdentityRotation), 0.05f) << "the shortest way from 350 to 10 passes 0";
  EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
  EXPECT_NEAR(shade.a, 0.5f, 1e-4f);
  // Changed in mid-fade: the fade has to read the colour again before it writes. Had it kept the
  // colour from its start, green would fall back to 0.
  tint.g = 1.0f;
  world_.StepFrames(30);
  EXPECT_EQ(tint, engine::Color(1.0f, 1.0f, 0.0f, 1.0f)) << "a fade writes only the alpha";
  EXPECT_EQ(shade, engine::Color::Blue().WithAlpha(0.0f));
  EXPECT_NEAR(engine::EulerAngles(turn).y, 10.0f, 1e-2f);
}

struct LoopCase {
  LoopType type;
  int loops;
  // The value after 75 frames, a quarter of the way through the second one-second loop.
  float at1250ms;
  float final;
};

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrAddUp) {
  // A quarter into loop two, Restart has begun again at 0 and shows 2.5, Yoyo is on its way back
  // from 10 and shows 7.5, and Incremental has added to 10 and shows 12.5. An even number of Yoyo
  // loops ends at the start, an odd one at the target.
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 2.5f, 10.0f},
      {LoopType::Yoyo, 3, 7.5f, 10.0f},
      {LoopType::Yoyo, 2, 7.5f, 0.0f},
      {LoopType::Incremental, 3, 12.5f, 30.0f},
  };
  for (const LoopCase& loop : cases) {
    value_ = 0.0f;
    events_.clear();
    const Tween tween = Watched(10.0f, 1.0f).SetLoops(loop.loops, loop.type);
    world_.StepFrames(75);
    EXPECT_NEAR(value_, loop.at1250ms, 1e-3f) << engine::EnumName(loop.type) << " x" << loop.loops;
    EXPECT_EQ(tween.CompletedLoops(), 1);
    world_.StepFrames(60 * loop.loops - 75);
    EXPECT_NEAR(value_, loop.final, 1e-4f) << engine::EnumName(loop.type) << " x" << loop.loops;
    // Each loop raises a step, the last one included; complete and kill come once, after it.
    std::vector<std::string> expected(static_cast<std::size_t>(loop.loops), "step");
    expected.insert(expected.end(), {"complete", "kill"});
    EXPECT_EQ(events_, expected) << engine::EnumName(loop.type);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  const Tween tween = Watched(1.0f, 0.5f).SetLoops(Tween::kEndless, LoopType::Incremental);
  world_.StepFrames(600);
  EXPECT_NEAR(value_, 20.0f, 1e-3f);
  EXPECT_TRUE(tween.IsPlaying());
  // Ten seconds hold 20 loops of 0.5 s, each adding 1; standing right at a loop's end does not
  // finish the tween.
  EXPECT_EQ(tween.CompletedLoops(), 20);
  tween.Kill();
  EXPECT_EQ(events_.back(), "kill");
}

struct EndingCase {
  std::string name;
  std::function<void(testing_support::TestWorld&, const Tween&, SceneObject&)> end;
  float value;
  std::vector<std::string> events;
};

TEST_F(TweenTest, KillingWithOrWithoutCompletingRunsTheRightCallbacks) {
  // A plain kill leaves the value at 5. Completing, by either call, jumps to 10 and reports
  // complete but no step. With the linked object destroyed, the tween still gets its update in the
  // frame that follows, so it ends at 31 / 60 × 10 = 5 + 1/6.
  const EndingCase cases[] = {
      {"kill", [](testing_support::TestWorld&, const Tween& t, SceneObject&) { t.Kill(); }, 5.0f, {"kill"}},
      {"kill completing",
       [](testing_support::TestWorld&, const Tween& t, SceneObject&) { t.Kill(true); },
       10.0f,
       {"complete", "kill"}},
      {"complete",
       [](testing_support::TestWorld&, const Tween& t, SceneObject&) { t.Complete(); },
       10.0f,
       {"complete", "kill"}},
      {"linked object destroyed",
       [](testing_support::TestWorld& world, const Tween&, SceneObject& owner) {
         engine::Destroy(&owner);
         world.StepFrames(1);
       },
       5.0f + 1.0f / 6.0f,
       {"kill"}},
  };
  for (const EndingCase& ending : cases) {
    value_ = 0.0f;
    events_.clear();
    const engine::Ref<SceneObject> owner = &SceneObject::Create("Owner");
    const Tween tween = Watched(10.0f, 1.0f).SetLink(*owner);
    world_.StepFrames(30);
    ending.end(world_, tween, *owner);
    EXPECT_NEAR(value_, ending.value, 1e-4f) << ending.name;
    EXPECT_EQ(events_, ending.events) << ending.name;
    EXPECT_FALSE(tween.IsActive()) << ending.name;
    // Long enough for the tween to have reached its end, had it still been running.
    world_.StepFrames(60);
    EXPECT_NEAR(value_, ending.value, 1e-4f) << ending.name << ": a dead tween writes nothing";
    engine::Destroy(owner.Get());
    world_.StepFrames(1);
  }
}

// The runner passes by destroyed objects that no live tween is tied to; a moved link, and a tie
// left after another tween of the same object ended, must still be found.
TEST_F(TweenTest, ATweenDiesWithItsLatestLinkAfterOtherTiesToItsObjectEnded) {
  const engine::Ref<SceneObject> first = &SceneObject::Create("First");
  const engine::Ref<SceneObject> second = &SceneObject::Create("Second");
  float brief = 0.0f;
  // Finishes in frame 6 and gives up its tie to the second object; the longer tween's tie to the
  // same object must outlast that.
  Tweens::To(brief, 1.0f, 0.1f).SetLink(*second);
  const Tween tween = Watched(10.0f, 1.0f).SetLink(*first).SetLink(*second);
  world_.StepFrames(30);
  engine::Destroy(first.Get());
  world_.StepFrames(1);
  EXPECT_TRUE(tween.IsPlaying()) << "the first link was replaced";
  engine::Destroy(second.Get());
  world_.StepFrames(1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(events_, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenTest, PausingHoldsTheTweenAndRestartGoesBackToItsStart) {
  const Tween tween = Watched(10.0f, 1.0f);
  world_.StepFrames(30);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
  world_.StepFrames(30);
  EXPECT_NEAR(value_, 5.0f, 1e-4f);
  tween.Play();
  world_.StepFrames(15);
  EXPECT_NEAR(value_, 7.5f, 1e-4f);
  // Writes the start value at once, without a frame. Neither the pause nor the restart adds an
  // event, so the list at the end holds a single run.
  tween.Restart();
  EXPECT_EQ(value_, 0.0f);
  world_.StepFrames(60);
  EXPECT_EQ(value_, 10.0f);
  EXPECT_EQ(events_, (std::vector<std::string>{"step", "complete", "kill"}));
}

TEST_F(TweenTest, CallbacksMayKillTheirTweenOrMakeNewOnes) {
  float other = 0.0f;
  float late = 0.0f;
  // Declared ahead of its tween so that the callback can capture it and kill the very tween that
  // is calling.
  Tween self;
  self = Tweens::To(value_, 10.0f, 1.0f).OnUpdate([&] {
    if (value_ > 5.0f) self.Kill();
  });
  Tweens::To(other, 1.0f, 0.1f).OnComplete([&] {
    // Made in frame 6 from inside the update. With no duration it would finish at once if it
    // joined that update, so late staying at 0 shows that it waits. Its exception is logged and
    // does not come out of StepFrames.
    Tweens::To(late, 1.0f, 0.0f).OnComplete([] { throw std::runtime_error("late callback"); });
  });
  world_.StepFrames(6);
  EXPECT_EQ(other, 1.0f);
  EXPECT_EQ(late, 0.0f) << "a tween made during an update has its first update in the next one";
  world_.StepFrames(1);
  EXPECT_EQ(late, 1.0f);
  EXPECT_TRUE(world_.Log().Contains("A tween callback failed: late callback"));
  world_.StepFrames(60);
  EXPECT_FALSE(self.IsActive());
  EXPECT_GT(value_, 5.0f);
  EXPECT_LT(value_, 6.0f) << "killed in its own update, it stopped where it was";
}

}  // namespace
