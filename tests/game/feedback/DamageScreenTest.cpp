/*
 * Drives a DamageScreen component through a headless world and judges it only by the alpha it
 * leaves in `_ColorB` of a material asset. Each test builds an Overlay from four pulse settings,
 * raises the TankHit event, steps frames or seconds and reads the colour back. The material
 * belongs to the assets and not to the scene, so it can still be read after the screen object is
 * destroyed. Timing matters throughout: a hit writes its first alpha at once, and later values
 * appear as the world is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/SimpleEvent.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::SimpleEvent;
using testing_support::TestData;
using testing_support::TestWorld;

constexpr double kFrame = TestWorld::kFrameTime;

// Intensities are in 255ths: the alpha swings from low / 255 up to (low + amplitude) / 255, capped
// at 1. The second number is a span above the first, not a maximum. Tests fill this by position,
// so the field order matters.
struct Pulse {
  int low;
  int amplitude;
  float speed;
  float duration;
};

// A damage screen on its overlay material, one frame into the run (so the pulse reads the
// headless frame time from its first step on).
class Overlay {
 public:
  explicit Overlay(const Pulse& pulse) {
    world
        .Load(TestData()
                  .Shared("shared/screen.json", R"([{"name": "TankHit", "type": "SimpleEvent"},
                      {"name": "Overlay", "type": "Material", "shader": "Overlay", "properties": {"_ColorB": [1, 0.2, 0, 0.7]}}])")
                  .Scene("Game", R"({"objects": [{"name": "Screen", "components": [
                      {"type": "DamageScreen", "_onTankHit": "TankHit", "_minMaxIntensity": [)" +
                                     std::to_string(pulse.low) + ", " + std::to_string(pulse.amplitude) +
                                     R"(], "_speed": )" + std::to_string(pulse.speed) + R"(, "_duration": )" +
                                     std::to_string(pulse.duration) + R"(, "_mat": "Overlay"}]}]})"))
        .Start();
    world.StepFrames(1);
  }

  void Hit() { world.Assets().Find<SimpleEvent>("TankHit")->Invoke(); }
  engine::Color Colour() { return world.Assets().Find<engine::Material>("Overlay")->GetColor("_ColorB"); }
  float Alpha() { return Colour().a; }
  // The alpha after each of the next `frames` frames.
  std::vector<float> Alphas(int frames) {
    // Steps before reading, so the first entry is the alpha one frame after the call and not the
    // current one.
    std::vector<float> alphas;
    for (int i = 0; i < frames; ++i) {
      world.StepFrames(1);
      alphas.push_back(Alpha());
    }
    return alphas;
  }

  TestWorld world;
};

TEST(DamageScreen, TheOverlayStartsClearInItsOwnColour) {
  Overlay overlay({0, 255, 1, 1});
  // The material is authored with an alpha of 0.7, so the 0 here comes from the screen's start,
  // which leaves red, green and blue alone.
  EXPECT_EQ(overlay.Colour(), engine::Color(1, 0.2f, 0, 0));
}

TEST(DamageScreen, APulseFollowsTheSineOfItsPhaseWrappedAtAFullTurn) {
  // 1000 rad/s: the phase passes 360 after 22 frames, where a wrap at 360 would jump.
  Overlay overlay({0, 255, 1000, 5});
  overlay.Hit();
  // Read before any step: the sine is 0 at phase 0, so the alpha is 0 / 255 + 255 / 510 = 0.5.
  EXPECT_FLOAT_EQ(overlay.Alpha(), 0.5f) << "the first frame shows x/255 + y/510";
  const std::vector<float> alphas = overlay.Alphas(60);
  for (std::size_t n = 0; n < alphas.size(); ++n) {
    // Entry 0 was taken one frame after the hit, which itself showed phase 0, hence n + 1.
    const double phase = static_cast<double>(n + 1) * kFrame * 1000.0;
    EXPECT_NEAR(alphas[n], (std::sin(phase) + 1.0) / 2.0, 2e-3) << "frame " << n + 1;
  }
  EXPECT_EQ(overlay.Colour().r, 1.0f) << "only the alpha changes";
}

TEST(DamageScreen, TheIntensitiesSetTheRangeOfTheAlphaWhichNeverPassesOne) {
  struct RangeCase {
    int low;
    int amplitude;
    float lowest;
    float highest;
  };
  // With 200 and 255 the sum would peak at 455 / 255, so this case tests the cap at 1; an
  // amplitude of 0 gives a flat alpha.
  for (const RangeCase range :
       {RangeCase{0, 255, 0, 1}, RangeCase{100, 0, 100 / 255.0f, 100 / 255.0f}, RangeCase{200, 255, 200 / 255.0f, 1}}) {
    Overlay overlay({range.low, range.amplitude, 9, 3});
    overlay.Hit();
    // 150 frames are 2.5 s, inside the 3 s pulse, so no faded value lowers the minimum. At 9 rad/s
    // a frame moves the phase by 0.15, so the nearest sample misses a peak by at most 0.075 rad,
    // about 0.0014 of alpha, which the tolerance covers.
    const std::vector<float> alphas = overlay.Alphas(150);
    EXPECT_NEAR(*std::min_element(alphas.begin(), alphas.end()), range.lowest, 2e-3)
        << range.low << ", " << range.amplitude;
    EXPECT_NEAR(*std::max_element(alphas.begin(), alphas.end()), range.highest, 2e-3)
        << range.low << ", " << range.amplitude;
  }
}

TEST(DamageScreen, APulseLastsItsDurationThenFadesOutAndASecondHitMeanwhileChangesNothing) {
  // An amplitude of 0 holds the alpha at 100 / 255, so a lower reading can only come from the
  // fade.
  Overlay overlay({100, 0, 1, 0.5f});
  overlay.Hit();
  overlay.world.StepSeconds(0.3);
  // Had this hit restarted the pulse, it would run until 0.8 s and the last check, at 0.75 s,
  // would still read 100 / 255.
  overlay.Hit();
  EXPECT_FLOAT_EQ(overlay.Alpha(), 100 / 255.0f);
  overlay.world.StepSeconds(0.15);  // 0.45 s: still pulsing
  EXPECT_FLOAT_EQ(overlay.Alpha(), 100 / 255.0f);
  overlay.world.StepSeconds(0.15);  // 0.6 s: fading since 0.5
  EXPECT_LT(overlay.Alpha(), 100 / 255.0f);
  EXPECT_GT(overlay.Alpha(), 0.0f);
  overlay.world.StepSeconds(0.15);  // 0.75 s: the fade is over, 0.2 s after the stop
  EXPECT_FLOAT_EQ(overlay.Alpha(), 0.0f) << "the second hit did not extend the pulse";
}

TEST(DamageScreen, AHitDuringTheFadeStartsANewPulseWhileTheFadeWritesOnToItsEnd) {
  Overlay overlay({100, 0, 1, 0.5f});
  overlay.Hit();
  overlay.world.StepSeconds(0.55);  // fading since 0.5
  const float fading = overlay.Alpha();
  overlay.Hit();
  EXPECT_FLOAT_EQ(overlay.Alpha(), 100 / 255.0f) << "a new pulse at once";
  overlay.world.StepFrames(1);
  EXPECT_LT(overlay.Alpha(), fading) << "the fade still writes after it";
  // The old fade ran from 0.5 s to 0.7 s; at about 0.77 s only the pulse begun at 0.55 s is
  // writing.
  overlay.world.StepSeconds(0.2);  // the fade has ended
  EXPECT_FLOAT_EQ(overlay.Alpha(), 100 / 255.0f);
  overlay.world.StepSeconds(0.6);  // the new pulse stopped at 1.05 s and faded by 1.25 s
  EXPECT_FLOAT_EQ(overlay.Alpha(), 0.0f);
}

TEST(DamageScreen, AScreenDestroyedDuringAPulseTakesItsStopWithIt) {
  Overlay overlay({100, 0, 1, 0.5f});
  overlay.Hit();
  overlay.world.StepSeconds(0.2);
  // Screen is the scene's single root, so index 0 is the object that holds the component.
  engine::Destroy(&overlay.world.Scenes().ActiveScene().Root(0));
  overlay.world.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(overlay.Alpha(), 100 / 255.0f) << "no stop ran on the destroyed screen, so nothing faded";
}

}  // namespace
