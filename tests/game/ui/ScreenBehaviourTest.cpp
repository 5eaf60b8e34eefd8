// Screens: where closed content waits for every transition (also after the window is resized),
// opening and closing with each transition, pop-ups over screens, pop-ins and what a screen tells
// the components below it, and what it reports about missing parts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "support/MathExpect.h"
#include "tests/game/ui/UiScreens.h"

namespace ui_screens {
// Ties the probe to its base class; kProbe below refers to it in JSON by the name "ScreenProbe".
IRONCOURSE_TYPE(ScreenProbe, Brenvik::Systems::UI::UIBehaviour_Component);
}  // namespace ui_screens

namespace {

using engine::Vec3;

// Being a macro, it makes a failure point at the line of the check; a helper function would report
// its own line instead.
#define EXPECT_VEC3_NEAR(actual, expected, tolerance) EXPECT_TRUE(testing_support::VecNear(actual, expected, tolerance))
using ui_screens::ScreenJson;
using ui_screens::ScreenProbe;
using ui_screens::ScreenSpec;
using ui_screens::ScreenWorld;

// The first test pairs these by index with its expected points, so both lists must keep the same
// order. It also takes 7, the number of names, as the first value past the last transition.
const char* const kTransitions[] = {"FromLeft", "FromRight", "FromBottom", "FromTop", "Dissolve", "Scale", "Fade"};

// Spliced into a screen's component list, while kProbe goes among the children of its content;
// both follow an earlier entry, hence the leading commas.
const std::string kGroup = R"(, {"type": "CanvasGroup"})";
const std::string kProbe = R"(, {"name": "Probe", "components": [{"type": "ScreenProbe"}]})";

// One closed screen per transition, 800 × 600 in the middle of the 540 × 960 canvas.
std::string ClosedScreens() {
  std::string screens;
  for (const char* transition : kTransitions) {
    if (!screens.empty()) screens += ",";
    // The screen is named after its transition, so one string serves both to configure it and to
    // look it up.
    screens += ScreenJson({.name = transition,
                           .transition = transition,
                           .rect = R"({"type": "RectTransform", "sizeDelta": [800, 600]})",
                           .components = kGroup});
  }
  return screens;
}

TEST(ScreenBehaviour, ClosedContentWaitsBeyondTheEdgeForEachTransition) {
  ScreenWorld screens(ClosedScreens());
  // A slide waits one unit beyond the content's own size: 800 + 1 = 801 sideways and 600 + 1 = 601
  // up or down, signed by its edge. The three transitions that do not slide share one parking
  // place far to the left.
  const Vec3 expected[] = {{-801, 0, 0},  {801, 0, 0},   {0, -601, 0}, {0, 601, 0},
                           {-3048, 0, 0}, {-3048, 0, 0}, {-3048, 0, 0}};
  for (std::size_t i = 0; i < std::size(kTransitions); ++i) {
    SCOPED_TRACE(kTransitions[i]);
    // Both the computed point and the position really applied to the content are compared, since
    // either could be wrong alone.
    EXPECT_VEC3_NEAR(screens.ScreenAt(kTransitions[i]).InactivePoint(), expected[i], 1e-3f);
    EXPECT_VEC3_NEAR(screens.Content(kTransitions[i]).LocalPosition(), expected[i], 1e-3f);
    EXPECT_FALSE(screens.ScreenAt(kTransitions[i]).IsOpen());
  }
  EXPECT_VEC3_NEAR(
      Brenvik::Systems::UI::ClosedPosition(static_cast<Brenvik::Systems::UI::ScreenTransition>(7), {800, 600}, 540),
      Vec3(0.0f), 1e-6f)
      << "a value past the last transition closes at the open position";
}

TEST(ScreenBehaviour, ClosedScreensStayOutOfViewAfterTheWindowIsResized) {
  ScreenWorld screens(ScreenJson({.name = "Top", .transition = "FromTop"}) + "," +
                      ScreenJson({.name = "Parked", .transition = "Fade"}));
  // This content fills the 540 × 960 canvas, so it waits at 960 + 1 = 961.
  EXPECT_VEC3_NEAR(screens.Content("Top").LocalPosition(), Vec3(0, 961, 0), 1e-3f);

  // At 1400 high, content left at 961 would reach into the top 439 units of the canvas, so its
  // place must be worked out again: 1400 + 1 = 1401. The parked screen moves to −(4000 + 1) =
  // −4001 for the same reason.
  engine::Screen::SetSize(4000, 1400);
  screens.Step(2);
  EXPECT_VEC3_NEAR(screens.Content("Top").LocalPosition(), Vec3(0, 1401, 0), 1e-3f);
  EXPECT_VEC3_NEAR(screens.Content("Parked").LocalPosition(), Vec3(-4001, 0, 0), 1e-3f)
      << "parked beyond the whole canvas, however wide";
  // The centre and two opposite corners, so that content intruding from either side or from above
  // would be hit.
  for (const engine::Vec2 point : {engine::Vec2(2000, 700), engine::Vec2(10, 1390), engine::Vec2(3990, 10)}) {
    EXPECT_EQ(engine::ui::Canvas::RaycastAll(point), nullptr) << "no closed content under the pointer";
  }

  screens.State("Home").Activate();
  screens.StepSeconds(0.6);
  EXPECT_VEC3_NEAR(screens.Content("Top").LocalPosition(), Vec3(0.0f), 1e-3f);
  // "Shop" starts the slide out while the canvas is 960 high, towards 961. One frame later the
  // height drops to 700, so the target changes in mid-slide and the content must end at 700 + 1 =
  // 701.
  engine::Screen::SetSize(540, 960);
  screens.State("Shop").Activate();
  screens.Step(1);
  engine::Screen::SetSize(540, 700);
  screens.StepSeconds(0.6);
  EXPECT_VEC3_NEAR(screens.Content("Top").LocalPosition(), Vec3(0, 701, 0), 1e-3f)
      << "a slide closing while the window changes ends at the new closed position";
}

// What the transitions animate between them. Checking all three values each time catches an alpha
// or scale left over from a cut-off transition even when the position is right.
struct TransitionEnd {
  Vec3 position;
  float alpha;
  Vec3 scale;
};

// After a quick change of mind, every transition ends where the last one goes.
TEST(ScreenBehaviour, AQuickOpenThenCloseEndsAtTheLastTransitionsEndState) {
  // Each transition gets a world of its own, so nothing left from one run can influence the next.
  for (const char* transition : kTransitions) {
    SCOPED_TRACE(transition);
    ScreenWorld screens(ScreenJson({.name = "S", .transition = transition, .components = kGroup}));
    engine::ui::CanvasGroup& group = *screens.Object("S").GetComponent<engine::ui::CanvasGroup>();
    const std::string t = transition;
    // Only "Dissolve" closes to alpha 0 and only "Scale" to scale 0; the others keep both at 1 and
    // are hidden by their position alone.
    const TransitionEnd closed{screens.ScreenAt("S").InactivePoint(), t == "Dissolve" ? 0.0f : 1.0f,
                               Vec3(t == "Scale" ? 0.0f : 1.0f)};
    const TransitionEnd open{Vec3(0.0f), 1.0f, Vec3(1.0f)};
    auto expectEnd = [&](const TransitionEnd& end) {
      EXPECT_VEC3_NEAR(screens.Content("S").LocalPosition(), end.position, 1e-3f);
      EXPECT_NEAR(group.Alpha(), end.alpha, 1e-4f);
      EXPECT_VEC3_NEAR(screens.Content("S").LocalScale(), end.scale, 1e-4f);
    };

    screens.State("Home").Activate();
    // 10 frames are about 0.17 s, a third of the 0.5 s a slide takes, so the closing request
    // arrives while the opening is still under way.
    screens.Step(10);
    screens.State("Shop").Activate();
    screens.StepSeconds(1.0);
    expectEnd(closed);

    // Each request cuts off the one before it. The last is "Home", so the open state must win,
    // whatever the interrupted closings were heading for.
    for (const char* request : {"Home", "Shop", "Home"}) {
      screens.State(request).Activate();
      screens.Step(10);
    }
    screens.StepSeconds(1.0);
    expectEnd(open);
  }
}

TEST(ScreenBehaviour, ASlideMovesTheContentLinearlyOverItsTime) {
  ScreenWorld screens(ScreenJson({.name = "S", .transition = "FromRight"}));
  screens.State("Home").Activate();
  screens.StepSeconds(0.25);
  // The slide starts at 540 + 1 = 541 and takes 0.5 s, so half the way, 270.5, is left after 0.25
  // s. The tolerance is one frame's travel, as 0.5 s is 30 frames.
  EXPECT_NEAR(screens.Content("S").LocalPosition().x, 541.0f * 0.5f, 541.0f / 30.0f);
  screens.StepSeconds(0.3);
  EXPECT_VEC3_NEAR(screens.Content("S").LocalPosition(), Vec3(0.0f), 1e-4f);
  EXPECT_TRUE(screens.ScreenAt("S").IsOpen());
}

TEST(ScreenBehaviour, AScreenOpenAtStartStaysPutAndTellsNobody) {
  ScreenWorld screens(ScreenJson({.name = "S", .open = true, .content = kProbe}));
  ScreenProbe& probe = *screens.Object("S/Content/Probe").GetComponent<ScreenProbe>();
  EXPECT_VEC3_NEAR(screens.Content("S").LocalPosition(), Vec3(0.0f), 1e-6f);
  EXPECT_TRUE(screens.ScreenAt("S").IsOpen());
  // Being open from the start is not an opening, so the components below are told nothing.
  EXPECT_EQ(probe.activated, 0);

  screens.State("Home").Activate();
  EXPECT_EQ(probe.activated, 0) << "announcing a state of an open screen does nothing";
  screens.State("Shop").Activate();
  EXPECT_EQ(probe.deactivated, 1);
  // A closed screen holds no active state; the next opening sets it again.
  EXPECT_EQ(screens.ScreenAt("S").CurrentActiveState(), nullptr);
  // The second call meets a screen that is already open, so the probe still counts a single
  // activation.
  screens.State("Home").Activate();
  screens.State("Home").Activate();
  EXPECT_EQ(probe.activated, 1);
  EXPECT_EQ(screens.ScreenAt("S").CurrentActiveState(), &screens.State("Home"));
}

TEST(ScreenBehaviour, APopUpOpensOverAScreenThatStaysOpen) {
  ScreenWorld screens(ScreenJson({.name = "Home"}) + "," +
                      ScreenJson({.name = "Popup", .transition = "Scale", .states = R"(["Popup"])"}));
  // Counted, not flagged, so that an event raised twice for one opening or closing would fail too.
  int opened = 0;
  int closed = 0;
  screens.ScreenAt("Popup").onOpen.Add(engine::Callback<>::Function([&] { ++opened; }));
  screens.ScreenAt("Popup").onClose.Add(engine::Callback<>::Function([&] { ++closed; }));
  screens.State("Home").Activate();
  screens.State("Popup").Activate();
  EXPECT_TRUE(screens.ScreenAt("Home").IsOpen());
  EXPECT_TRUE(screens.ScreenAt("Popup").IsOpen());
  EXPECT_EQ(opened, 1);
  screens.State("Shop").Activate();  // gives back what the pop-up covered
  EXPECT_TRUE(screens.ScreenAt("Home").IsOpen());
  EXPECT_FALSE(screens.ScreenAt("Popup").IsOpen());
  EXPECT_EQ(closed, 1);
}

TEST(ScreenBehaviour, AnimateablesPopInOneAfterTheOther) {
  std::string three;
  for (const char* name : {"A", "B", "C"}) {
    three += std::string(R"(, {"name": ")") + name + R"(", "components": [{"type": "UIAnimateable"}]})";
  }
  ScreenWorld screens(ScreenJson({.name = "S", .content = three}));
  auto scale = [&](const char* name) {
    return screens.Object(std::string("S/Content/") + name).GetTransform().LocalScale().x;
  };
  screens.State("Home").Activate();
  // Opening sets the scales to 0 in the same call, even for "A" with its delay of 0; otherwise the
  // items would show at full size before they pop in.
  EXPECT_EQ(scale("A"), 0.0f);
  EXPECT_EQ(scale("C"), 0.0f);
  screens.Step(2);  // 0.033 s: past the first two delays (0 and 0.025 s), not the third (0.05 s)
  EXPECT_GT(scale("A"), scale("B"));
  EXPECT_GT(scale("B"), 0.0f);
  EXPECT_EQ(scale("C"), 0.0f);
  // Four frames make about 0.067 s, past the 0.05 s delay of "C".
  screens.Step(2);
  EXPECT_GT(scale("C"), 0.0f);
  screens.StepSeconds(0.6);
  for (const char* name : {"A", "B", "C"}) EXPECT_NEAR(scale(name), 1.0f, 1e-5f) << name;
}

TEST(ScreenBehaviour, DestroyedAnimateablesAndComponentsAreSkipped) {
  ScreenWorld screens(
      ScreenJson({.name = "S", .content = kProbe + R"(, {"name": "Pop", "components": [{"type": "UIAnimateable"}]},
                                                      {"name": "Stays", "components": [{"type": "UIAnimateable"}]})"}));
  // The first opening and closing use the probe and the items while they exist. They are destroyed
  // while the screen is closed, so the next opening meets entries whose objects are gone.
  screens.State("Home").Activate();
  screens.StepSeconds(0.6);
  screens.State("Shop").Activate();
  engine::Destroy(&screens.Object("S/Content/Pop"));
  engine::Destroy(&screens.Object("S/Content/Probe"));
  screens.Step(1);
  screens.State("Home").Activate();
  screens.StepSeconds(0.6);
  EXPECT_TRUE(screens.ScreenAt("S").IsOpen());
  // "Stays" comes after the destroyed "Pop" in the content, so reaching full scale shows that the
  // run goes on past a missing entry.
  EXPECT_NEAR(screens.Object("S/Content/Stays").GetTransform().LocalScale().x, 1.0f, 1e-5f);
}

TEST(ScreenBehaviour, MissingPartsAreReportedAndTheScreenStillFollowsItsStates) {
  // "Bare" has nothing to move, and "Cloudy" asks to dissolve but has no canvas group to change
  // the alpha of.
  ScreenWorld screens(ScreenJson({.name = "Bare", .hasContent = false}) + "," +
                      ScreenJson({.name = "Cloudy", .transition = "Dissolve"}));
  EXPECT_TRUE(screens.World().Log().Contains(R"(UIBehaviour on "Canvas/Bare" has no child named "Content")"));
  EXPECT_TRUE(screens.World().Log().Contains(R"(UIBehaviour on "Canvas/Cloudy" has no canvas group to dissolve)"));
  screens.State("Home").Activate();
  screens.StepSeconds(0.6);
  // Being open follows the state even when there is no content to show, and the content of
  // "Cloudy" still reaches its open position without the alpha change.
  EXPECT_TRUE(screens.ScreenAt("Bare").IsOpen());
  EXPECT_TRUE(screens.ScreenAt("Cloudy").IsOpen());
  EXPECT_VEC3_NEAR(screens.Content("Cloudy").LocalPosition(), Vec3(0.0f), 1e-4f);
}

TEST(ScreenBehaviour, AScreenToldAStateBeforeItsFirstFrameIsReadyForIt) {
  // The world is built by hand, so that the state is activated right after Start(), before any
  // frame has been stepped.
  testing_support::TestWorld world;
  world
      .Load(testing_support::TestData()
                .Shared("shared/ui.json", ui_screens::kStates)
                .Scene("Game", ui_screens::CanvasScene(ScreenJson({.name = "S", .content = kProbe}))))
      .Start(0);
  world.Assets().Find<Brenvik::Systems::UI::UIState>("Home")->Activate();
  world.StepSeconds(0.6);
  engine::Transform& content = *world.Scenes().ActiveScene().Root(0).GetTransform().Find("S/Content");
  EXPECT_VEC3_NEAR(content.LocalPosition(), Vec3(0.0f), 1e-4f);
  // Exactly one notice: the early activation must be neither lost nor delivered again once frames
  // run.
  EXPECT_EQ(content.Find("Probe")->Owner().GetComponent<ScreenProbe>()->activated, 1);
}

}  // namespace
