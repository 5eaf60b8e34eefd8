// The UI sandbox drawn offscreen: pixels of the reload ring, the text and the half-alpha group,
// found where the scene's own layout puts them (no golden images).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vec2;

// Passed to Start as a scene index, so it has to follow the order of scenes in the shipped assets.
constexpr int kSandboxScene = 2;

// The largest difference in red, green or blue; alpha is ignored. One channel that is far off is
// enough to tell two colours apart, where an average could hide it.
float Distance(const Color& a, const Color& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

bool IsOrange(const Color& c) { return Distance(c, Color(1.0f, 0.541f, 0.0f)) < 0.1f; }

class UiSandbox : public ::testing::Test {
 protected:
  UiSandbox() : world_(1, {.headless = true, .offscreenRendering = true}) {
    // Each load error is added as a failure without leaving, so one run reports them all. The
    // ASSERT macros are no option here, since they return and cannot be used in a constructor.
    for (const engine::DataError& error : world_.Assets().Load(IRONCOURSE_SHIPPED_ASSETS))
      ADD_FAILURE() << error.what();
    world_.Start(kSandboxScene);
    world_.StepFrames(1);
  }

  // The order matters: the request comes first, the frame that follows makes the picture, and only
  // then can it be taken. Each call therefore also moves the world on by one frame.
  Image Picture() {
    engine::RenderModule& render = *world_.World().Module<engine::RenderModule>();
    render.RequestCapture();
    world_.StepFrames(1);
    std::optional<Image> picture = render.TakeCapture();
    if (!picture) throw std::runtime_error("no picture was captured");
    return std::move(*picture);
  }

  // A rectangle of the canvas by path ("Ring/Fill").
  const engine::ui::RectTransform& Rect(std::string_view path) {
    // The canvas is expected to be the second root object of the scene, and paths are looked up
    // below it. The object found must have a RectTransform, because the result is dereferenced
    // unchecked.
    const engine::Transform* found = world_.Scenes().ActiveScene().Roots()[1]->GetTransform().Find(path);
    if (found == nullptr) throw std::runtime_error("the sandbox has no " + std::string(path));
    return *found->Owner().GetComponent<engine::ui::RectTransform>();
  }
  Vec2 Centre(std::string_view path) { return Vec2(Rect(path).GetTransform().Position()); }

  // The middle of the ring's stroke, `turn` of the way round from the top, clockwise.
  Vec2 OnRing(float turn) {
    const auto corners = Rect("Ring/Fill").WorldCorners();
    const float outer = (corners[2].x - corners[0].x) * 0.5f;
    // The stroke is 30 / 128 of the outer radius wide, and half of that is taken off to reach its
    // middle: with an outer radius of 128 this gives 113.
    const float middle = outer * (1.0f - 0.5f * 30.0f / 128.0f);
    // A turn of 0 points straight up and 0.25 gives angle 0, to the right; subtracting is what
    // makes it run clockwise.
    const float angle = engine::kPi * 0.5f - turn * 2.0f * engine::kPi;
    return Centre("Ring/Fill") + middle * Vec2(std::cos(angle), std::sin(angle));
  }

  // Visits the pixels between the lower-left and upper-right corners, upper edges excluded. The
  // rectangle must be unrotated and lie within the picture.
  template <class Test>
  int CountInside(const Image& picture, std::string_view path, Test test) {
    const auto corners = Rect(path).WorldCorners();
    int count = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
      for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
        if (test(picture.Pixel(x, y))) ++count;
      }
    }
    return count;
  }

  static Color At(const Image& picture, const Vec2& point) {
    return picture.Pixel(static_cast<int>(point.x), static_cast<int>(point.y));
  }

  testing_support::TestWorld world_;
};

TEST_F(UiSandbox, TheRingIsFilledToThreeTenthsAndTheTextIsDrawn) {
  const Image picture = Picture();
  // The samples stop short of the boundary at 0.3 on both sides, where smoothing could blend the
  // colours. The pair at 0.03 and 0.97 also fixes the direction: a fill running the other way
  // would swap them.
  for (const float turn : {0.03f, 0.1f, 0.2f, 0.27f}) EXPECT_TRUE(IsOrange(At(picture, OnRing(turn)))) << turn;
  for (const float turn : {0.35f, 0.5f, 0.75f, 0.97f}) {
    const Color track = At(picture, OnRing(turn));
    EXPECT_FALSE(IsOrange(track)) << turn;
    EXPECT_GT(track.r, 0.2f) << "the faint track shows at " << turn;
  }
  EXPECT_FALSE(IsOrange(At(picture, Centre("Ring/Fill")))) << "the ring is hollow";

  // Lower bounds are used because smoothed glyph edges fall outside the colour tolerance, so an
  // exact count would hang on details of the font.
  const int golden =
      CountInside(picture, "Title", [](const Color& c) { return Distance(c, Color(1.0f, 0.816f, 0.251f)) < 0.1f; });
  EXPECT_GT(golden, 1500) << "the golden title";
  const int tinted =
      CountInside(picture, "Body", [](const Color& c) { return Distance(c, Color(0.5f, 0.86f, 1.0f)) < 0.1f; });
  EXPECT_GT(tinted, 80) << "the words in the colour tag";
  // The tinted words are not counted here, as their red is only about 0.5.
  const int white = CountInside(picture, "Body", [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
  EXPECT_GT(white, 500) << "the rest of the text";
}

TEST_F(UiSandbox, TheGroupAtHalfAlphaLetsTheBackgroundThroughByHalf) {
  const Image picture = Picture();
  const auto corners = Rect("Half Alpha").WorldCorners();
  const Color panel = At(picture, {corners[0].x + 30.0f, corners[0].y + 30.0f});
  // Taken just outside the corner, on the assumption that the background there looks the same as
  // behind the panel.
  const Color background = At(picture, {corners[0].x - 10.0f, corners[0].y - 10.0f});
  // A white panel at half alpha lies midway between the background and white: a channel at 0.2
  // would become 0.6.
  const Color halfway = Color::Lerp(background, Color::White(), 0.5f);
  EXPECT_LT(Distance(panel, halfway), 0.02f);
}

TEST_F(UiSandbox, TheFillButtonSetsTheSliderWhichFillsTheRing) {
  const Vec2 button = Centre("Buttons/Fill Up");
  // Press and release at the same point within one frame make the click.
  engine::Input::QueuePointer(0, engine::PointerPhase::Down, button);
  engine::Input::QueuePointer(0, engine::PointerPhase::Up, button);
  world_.StepFrames(1);
  const Image picture = Picture();
  // The first test finds bare track at 0.5, so orange there shows that the click travelled through
  // the slider to the ring.
  for (const float turn : {0.1f, 0.5f, 0.9f}) EXPECT_TRUE(IsOrange(At(picture, OnRing(turn)))) << turn;
  const Vec2 handle = Centre("Slider/Handle Area/Handle");
  // At full value the handle's centre stands 22.5 in from the slider's right edge, not on it.
  EXPECT_NEAR(handle.x, Rect("Slider").WorldCorners()[2].x - 45.0f * 0.5f, 1.0f) << "the handle went to the end";
}

}  // namespace
