/*
 * Checks the easing curves as plain functions, and then the default ease as the project data, the
 * code and running tweens see it. Each standard curve is sampled at its start, middle and end. The
 * default is tested through a real tween stopped half way, where the value reached reveals which
 * curve was used. Each new world begins with OutQuad again, and Ease::Custom is refused as a
 * default because a default has to be one of the standard curves.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Enum.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

namespace {

using engine::Ease;

struct EaseCase {
  Ease ease;
  // For each family the In and Out values add up to 1, as with InCubic 0.5 * 0.5 * 0.5 = 0.125 and
  // OutCubic 0.875, and the InOut form passes through 0.5. A new row can be checked against that.
  float half;  // the curve's value at t = 0.5, from its formula
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f},           {Ease::InSine, 0.2928932f},      {Ease::OutSine, 0.7071068f},
      {Ease::InOutSine, 0.5f},        {Ease::InQuad, 0.25f},           {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},        {Ease::InCubic, 0.125f},         {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},       {Ease::InQuart, 0.0625f},        {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},       {Ease::InQuint, 0.03125f},       {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},       {Ease::InExpo, 0.03125f},        {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},        {Ease::InCirc, 0.1339746f},      {Ease::OutCirc, 0.8660254f},
      {Ease::InOutCirc, 0.5f},        {Ease::InElastic, -0.015625f},   {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f},     {Ease::InBack, -0.0876975f},     {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},        {Ease::InBounce, 0.234375f},     {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  // Ease::Custom has no row, so it must not be among the entries. A standard curve added to the
  // enum's entries fails here until it gets a row with its midpoint.
  ASSERT_EQ(std::size(cases), engine::EnumEntries<Ease>().size()) << "every curve data can name is listed";
  for (const EaseCase& curve : cases) {
    const std::string name(engine::EnumName(curve.ease));
    // The tight tolerance matters for the exponential curves: a formula such as 2^(10t - 10) still
    // gives about 0.001 at t = 0, so the ends have to be met exactly.
    EXPECT_NEAR(engine::EaseValue(curve.ease, 0.0f), 0.0f, 1e-6f) << name;
    EXPECT_NEAR(engine::EaseValue(curve.ease, 0.5f), curve.half, 1e-5f) << name;
    EXPECT_NEAR(engine::EaseValue(curve.ease, 1.0f), 1.0f, 1e-6f) << name;
  }
}

class DefaultEaseTest : public ::testing::Test {
 protected:
  // A 1 s tween of 0 to 1 with the default ease, half way through.
  float HalfWay() {
    float value = 0.0f;
    const engine::Tween tween = engine::Tweens::To(value, 1.0f, 1.0f);
    // Thirty frames are 0.5 s, so the tween stands at t = 0.5 and, running from 0 to 1, its value
    // equals the curve's midpoint.
    world_.StepFrames(30);
    // The tween writes to a local variable, so it has to be stopped before the function returns.
    tween.Kill();
    return value;
  }

  testing_support::TestWorld world_;
};

TEST_F(DefaultEaseTest, IsOutQuadUntilTheProjectOrTheCodeSetsAnother) {
  EXPECT_EQ(engine::Tweens::DefaultEase(), Ease::OutQuad);
  // The project is loaded before the world starts, which is why this fixture does not start the
  // world in a constructor as others do.
  world_.Load(testing_support::TestData().Project(R"({"tweens": {"defaultEase": "Linear"}})")).Start();
  // The midpoint tells the curves apart: 0.5 is Linear and 0.25 is InQuad, while OutQuad would
  // give 0.75.
  EXPECT_NEAR(HalfWay(), 0.5f, 1e-5f);
  engine::Tweens::SetDefaultEase(Ease::InQuad);
  EXPECT_NEAR(HalfWay(), 0.25f, 1e-5f);
  // The refused value leaves InQuad in force.
  engine::Tweens::SetDefaultEase(Ease::Custom);
  EXPECT_EQ(engine::Tweens::DefaultEase(), Ease::InQuad);
  EXPECT_TRUE(world_.Log().Contains("standard curves"));
}

TEST(DefaultEase, EachWorldStartsWithOutQuad) {
  {
    testing_support::TestWorld world;
    engine::Tweens::SetDefaultEase(Ease::InBounce);
  }
  // Created after the first world has ended, so the InBounce set there must not show.
  testing_support::TestWorld world;
  EXPECT_EQ(engine::Tweens::DefaultEase(), Ease::OutQuad);
}

// "Custom" is a value that code can use but project data cannot name, so it gets the same kind of
// message as an unknown word. Each faulty project must yield a single error.
TEST(DefaultEase, BrokenSettingsStopLoadingWithOneClearError) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"tweens": {"defaultEase": "Wobbly"}})", "\"Wobbly\" is not one of Linear, InSine"},
      {R"({"tweens": {"defaultEase": "Custom"}})", "is not one of"},
      {R"({"tweens": {"ease": "Linear"}})", "field \"tweens.ease\": no such field"},
      {R"({"tweens": []})", "expected an object"},
  };
  for (const auto& [project, message] : cases) {
    testing_support::TestWorld world;
    const std::vector<engine::DataError> errors = world.TryLoad(testing_support::TestData().Project(project));
    ASSERT_EQ(errors.size(), 1u) << project;
    EXPECT_NE(std::string(errors.front().what()).find(message), std::string::npos) << errors.front().what();
  }
}

TEST_F(DefaultEaseTest, ACustomCurveShapesItsTween) {
  float value = 0.0f;
  // The curve is set after the tween was created but before its first frame, and it replaces the
  // default. Half way it gives 8 * 0.5 * 0.5 * 0.5 = 1.
  engine::Tweens::To(value, 8.0f, 1.0f).SetEase([](float t) { return t * t * t; });
  world_.StepFrames(30);
  EXPECT_NEAR(value, 1.0f, 1e-4f);
}

}  // namespace
