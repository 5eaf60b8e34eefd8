/*
 * A panel under a test canvas is moved, resized and re-anchored through the rectangle helpers, and
 * the outcome is read back from the panel itself. Each test gets a fresh fixture, but within a
 * test the steps build on the panel as the previous step left it. The last test adds a text to the
 * panel and compares its laid-out lines with the reversed ones.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/utility/StringExtensions.h"
#include "game/core/utility/UIRectExtensions.h"
#include "game/core/utility/UIRectExtensions2.h"
#include "game/core/utility/UITextExtensions.h"
#include "support/MathExpect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

namespace utility = Brenvik::Systems::Utility;
using engine::Vec2;
using engine::ui::RectTransform;

class UiRectangles : public testing::Test {
 protected:
  // A 200 × 100 panel anchored at the canvas centre, pivot (0.25, 0.75).
  UiRectangles() : panel(RectTransform::Create("Panel", &canvas.CanvasRect())) {
    panel.SetSizeDelta({200, 100});
    panel.SetPivot({0.25f, 0.75f});
  }
  Vec2 PivotOnScreen() const { return Vec2(panel.GetTransform().Position()); }

  // Must be declared before `panel`: members are initialised in declaration order, and the panel
  // is created under this canvas's rectangle.
  ui_testing::CanvasWorld canvas;
  RectTransform& panel;
};

TEST_F(UiRectangles, SetSizeKeepsThePivotInPlace) {
  // Growing the width from 200 to 300 around pivot 0.25 has to move the left edge out by 25 and
  // the right edge by 75.
  const Vec2 before = PivotOnScreen();
  utility::UIRectExtensions2::SetSize(panel, {300, 60});
  EXPECT_EQ(utility::UIRectExtensions2::GetSize(panel), Vec2(300, 60));
  EXPECT_TRUE(testing_support::VecNear(engine::Vec3(PivotOnScreen(), 0), engine::Vec3(before, 0)));
  utility::UIRectExtensions2::SetWidth(panel, 120);
  EXPECT_FLOAT_EQ(utility::UIRectExtensions2::GetWidth(panel), 120);
  EXPECT_FLOAT_EQ(utility::UIRectExtensions2::GetHeight(panel), 60) << "the other side stays";
  utility::UIRectExtensions2::SetHeight(panel, 80);
  EXPECT_EQ(utility::UIRectExtensions2::GetSize(panel), Vec2(120, 80));
}

TEST_F(UiRectangles, CornerPlacementsPutTheCornerAtThePoint) {
  struct Case {
    void (*place)(RectTransform&, const Vec2&);
    // Where the pivot ends up once the corner is placed: it lies 50 from the left edge, 150 from
    // the right, 75 above the bottom and 25 below the top.
    Vec2 expectedLocal;
  };
  // Width 200, height 100, pivot (0.25, 0.75), corner wanted at (10, 20).
  const Case cases[] = {{utility::UIRectExtensions2::SetBottomLeftPosition, {10 + 50, 20 + 75}},
                        {utility::UIRectExtensions2::SetTopLeftPosition, {10 + 50, 20 - 25}},
                        {utility::UIRectExtensions2::SetBottomRightPosition, {10 - 150, 20 + 75}},
                        {utility::UIRectExtensions2::SetRightTopPosition, {10 - 150, 20 - 25}}};
  // A depth other than zero shows that the placements change x and y only.
  panel.GetTransform().SetLocalPosition({0, 0, 7});
  for (const Case& c : cases) {
    c.place(panel, {10, 20});
    EXPECT_TRUE(testing_support::VecNear(panel.GetTransform().LocalPosition(), {c.expectedLocal.x, c.expectedLocal.y, 7}));
  }
}

TEST_F(UiRectangles, AnchorPresetsAndPivots) {
  utility::UIRectExtensions::SetAnchor(panel, utility::AnchorPresets::HorStretchTop, 5, -6);
  EXPECT_EQ(panel.AnchorMin(), Vec2(0, 1));
  EXPECT_EQ(panel.AnchorMax(), Vec2(1, 1));
  EXPECT_EQ(panel.AnchoredPosition(), Vec2(5, -6));
  utility::UIRectExtensions::SetAnchor(panel, utility::AnchorPresets::BottomStretch);
  EXPECT_EQ(panel.AnchorMax(), Vec2(1, 1)) << "BottomStretch leaves the anchors alone";
  utility::UIRectExtensions::SetAnchor(panel, utility::AnchorPresets::BottonCenter);
  EXPECT_EQ(panel.AnchorMin(), Vec2(0.5f, 0));
  utility::UIRectExtensions::SetPivot(panel, utility::PivotPresets::TopRight);
  EXPECT_EQ(panel.Pivot(), Vec2(1, 1));
  utility::UIRectExtensions::SetPivotAndAnchors(panel, {0.2f, 0.3f});
  EXPECT_EQ(panel.Pivot(), Vec2(0.2f, 0.3f));
  EXPECT_EQ(panel.AnchorMax(), Vec2(0.2f, 0.3f));
}

TEST_F(UiRectangles, AnchorToCornersTurnsOffsetsIntoAnchors) {
  const Vec2 parentSize = canvas.CanvasRect().Size();
  // With everything zeroed the offsets count from the parent's bottom-left corner, so an offset of
  // a quarter of the parent's size has to turn into an anchor of 0.25.
  panel.SetLayout({0, 0}, {0, 0}, {0, 0}, {0, 0});
  panel.SetOffsetMin(parentSize * 0.25f);
  panel.SetOffsetMax(parentSize * 0.5f);
  utility::UIRectExtensions::AnchorToCorners(&panel);
  EXPECT_TRUE(testing_support::VecNear(engine::Vec3(panel.AnchorMin(), 0), {0.25f, 0.25f, 0}));
  EXPECT_TRUE(testing_support::VecNear(engine::Vec3(panel.AnchorMax(), 0), {0.5f, 0.5f, 0}));
  EXPECT_EQ(panel.OffsetMin(), Vec2(0.0f));
  try {
    utility::UIRectExtensions::AnchorToCorners(nullptr);
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "transform");
  }
}

TEST_F(UiRectangles, TextLinesAsLaidOut) {
  auto& text = panel.Owner().AddComponent<engine::ui::Text>();
  // Narrow enough for this font size that the sentence wraps; the checks below need at least two
  // lines.
  panel.SetSizeDelta({400, 400});
  text.SetFontSize(40);
  text.SetText("one two three four five six seven eight nine ten eleven twelve");
  const auto lines = utility::UITextExtensions::GetLinesData(text);
  EXPECT_FALSE(lines[0].empty());
  EXPECT_FALSE(lines[1].empty());
  // Read before Arabicize, which replaces the text by its lines with their words reversed and a
  // '\n' between them.
  const std::string firstLine = lines[0];
  utility::UITextExtensions::Arabicize(text);
  const std::string reversedFirst = text.GetText().substr(0, text.GetText().find('\n'));
  EXPECT_EQ(reversedFirst, utility::StringExtensions::ReversedWords(firstLine));
  // Rules out a first line of one word, which would read the same reversed.
  EXPECT_NE(reversedFirst, firstLine);
}

}  // namespace
