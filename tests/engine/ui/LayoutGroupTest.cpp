// Layout groups placing their children: rows, columns and grids.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/MathExpect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::TextAnchor;
using engine::Vec2;
using engine::ui::RectTransform;

// Where a child's rectangle is in its group's: its upper-left corner measured from the group's
// upper-left corner (y down), and its size.
struct Placed {
  Vec2 corner;
  Vec2 size;
};

// The child's local position is where its pivot lies in the parent's space, and its rectangle is
// measured from that pivot, so their sum gives the corner there. Subtracting from the parent's top
// turns y downwards. With centred pivots, a 100 × 50 child at (-190, 20) in a 500 × 100 group has
// its corner at (-240, 45), which is (10, 5) from the group's.
Placed PlacementOf(const RectTransform& child) {
  const engine::ui::Rect own = child.GetRect();
  const engine::ui::Rect parent = child.ParentRect();
  const Vec2 local(child.GetTransform().LocalPosition());
  const Vec2 upperLeft = local + Vec2(own.position.x, own.Max().y);
  return {{upperLeft.x - parent.position.x, parent.Max().y - upperLeft.y}, own.size};
}

class Group : public ::testing::Test {
 protected:
  // A group's rectangle of `size` with `count` children of 100 × 50.
  RectTransform& Parent(const Vec2& size, int count) {
    RectTransform& group = canvas_.AddRect("Group", {270, 480}, size);
    for (int i = 0; i < count; ++i) {
      // Children are created in index order, which is the order ChildOf reads them in and the
      // groups place them in.
      RectTransform::Create("Child " + std::to_string(i), &group).SetSizeDelta({100, 50});
    }
    return group;
  }
  // The index must be below the child count and the child must have a RectTransform, as the
  // pointer is dereferenced without a check.
  static RectTransform& ChildOf(RectTransform& group, int index) {
    return *group.Owner().Child(static_cast<std::size_t>(index)).GetComponent<RectTransform>();
  }
  // Compares the children from the first on, as many as are expected, and leaves further ones
  // unchecked. It runs no layout itself, so the canvases must be updated before the call. The
  // tolerance leaves room for sizes that are thirds.
  static void ExpectPlaced(RectTransform& group, const std::vector<Placed>& expected) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Placed placed = PlacementOf(ChildOf(group, static_cast<int>(i)));
      EXPECT_TRUE(testing_support::VecNear(placed.corner, expected[i].corner, 1e-3f)) << "child " << i;
      EXPECT_TRUE(testing_support::VecNear(placed.size, expected[i].size, 1e-3f)) << "child " << i;
    }
  }

  ui_testing::CanvasWorld canvas_;
};

TEST_F(Group, ARowPlacesItsChildrenBySpacingPaddingAlignmentAndSizeControl) {
  struct Case {
    const char* name;
    TextAnchor alignment;
    // Child sizes controlled, and expanded, both ways.
    bool control;
    bool expand;
    std::vector<Vec2> corners;
    Vec2 size;
  };
  // The padding leaves 480 units. Two gaps of 10 and three children of 100 use 320 of them, so
  // each child's slot gets a third of the remaining 160.
  const float share = (480.0f - 20.0f - 300.0f) / 3.0f;
  // When the group controls the sizes, the children divide all of the 480 units except the two
  // gaps.
  const float third = 460.0f / 3.0f;
  // The centred row is 320 wide, so it starts at 10 + (480 - 320) / 2 = 90, and at 5 + (90 - 50) /
  // 2 = 25 from the top. Expanding widens the slots but not the children. In the controlled case
  // the children fill all the room, so the lower-right alignment moves nothing. That case comes
  // last because it resizes the children, and a case that keeps sizes would start from the new
  // ones.
  const Case cases[] = {
      {"kept sizes, upper left", TextAnchor::UpperLeft, false, false, {{10, 5}, {120, 5}, {230, 5}}, {100, 50}},
      {"kept sizes, centred", TextAnchor::MiddleCenter, false, false, {{90, 25}, {200, 25}, {310, 25}}, {100, 50}},
      {"expanded", TextAnchor::UpperLeft, false, true, {{10, 5}, {120 + share, 5}, {230 + 2 * share, 5}}, {100, 50}},
      {"controlled", TextAnchor::LowerRight, true, true, {{10, 5}, {20 + third, 5}, {30 + 2 * third, 5}}, {third, 90}},
  };
  RectTransform& group = Parent({500, 100}, 3);
  auto& row = group.Owner().AddComponent<engine::ui::HorizontalLayoutGroup>();
  row.SetPadding({10, 10, 5, 5});
  row.SetSpacing(10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The group is shared by all cases, so each one sets every property that differs between them.
    row.SetChildAlignment(c.alignment);
    row.SetChildControlWidth(c.control);
    row.SetChildControlHeight(c.control);
    row.SetChildForceExpandWidth(c.expand);
    row.SetChildForceExpandHeight(c.expand);
    // Runs the layout at once, so the positions can be read without stepping a frame.
    engine::ui::Canvas::ForceUpdateCanvases();
    std::vector<Placed> placed;
    for (const Vec2& corner : c.corners) placed.push_back({corner, c.size});
    ExpectPlaced(group, placed);
  }
}

TEST_F(Group, PreferredAndFlexibleSizesShareTheRow) {
  RectTransform& group = Parent({500, 100}, 3);
  auto& row = group.Owner().AddComponent<engine::ui::HorizontalLayoutGroup>();
  row.SetChildControlWidth(true);
  // Expansion is off so that the room left over is shared by the flexible widths alone.
  row.SetChildForceExpandWidth(false);
  row.SetChildForceExpandHeight(false);
  // The preferred widths add up to 300 of the 500 units. With weights 1, 0 and 3, the remaining
  // 200 split into 50, 0 and 150, giving widths of 100, 100 and 300.
  const float preferred[] = {50, 100, 150};
  const float flexible[] = {1, 0, 3};
  for (int i = 0; i < 3; ++i) {
    auto& element = ChildOf(group, i).Owner().AddComponent<engine::ui::LayoutElement>();
    element.SetPreferredWidth(preferred[i]);
    element.SetFlexibleWidth(flexible[i]);
  }
  engine::ui::Canvas::ForceUpdateCanvases();
  // 200 units are left over: a quarter to the first child, three quarters to the last.
  ExpectPlaced(group, {{{0, 0}, {100, 50}}, {{100, 0}, {100, 50}}, {{200, 0}, {300, 50}}});

  // The second child is left out by its own setting and the third by being inactive. The first is
  // then the only one in the row and grows from its preferred 50 to the full 500.
  ChildOf(group, 1).Owner().GetComponent<engine::ui::LayoutElement>()->SetIgnoreLayout(true);
  ChildOf(group, 2).Owner().SetActive(false);
  engine::ui::Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(testing_support::VecNear(PlacementOf(ChildOf(group, 0)).size, {500, 50}))
      << "left out children take no room";
}

// Canvases are walked for layout only while an enabled group sits in them, nested canvases
// included.
TEST_F(Group, AGroupLaysOutWhileEnabledAlsoInsideANestedCanvas) {
  RectTransform& group = Parent({300, 400}, 2);
  // The canvas sits on the group's own object, inside the fixture's canvas, so the layout has to
  // reach into a nested one.
  group.Owner().AddComponent<engine::ui::Canvas>();
  auto& column = group.Owner().AddComponent<engine::ui::VerticalLayoutGroup>();
  column.SetChildForceExpandHeight(false);
  column.SetEnabled(false);
  // Moves the child to a place the column would not give it; otherwise a layout that ran by
  // mistake could go unnoticed.
  ChildOf(group, 1).SetAnchoredPosition({40, -40});
  const Placed loose = PlacementOf(ChildOf(group, 1));
  engine::ui::Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(testing_support::VecNear(PlacementOf(ChildOf(group, 1)).corner, loose.corner, 1e-3f))
      << "a disabled group places nothing";
  column.SetEnabled(true);
  engine::ui::Canvas::ForceUpdateCanvases();
  ExpectPlaced(group, {{{0, 0}, {100, 50}}, {{0, 50}, {100, 50}}});
}

// The third padding value is the top one, so the first child starts at 20. Each next one follows
// after 50 units of height and 5 of spacing, at 75 and 130. Width is controlled, so the children
// are stretched to 300 while their height stays 50.
TEST_F(Group, AColumnRunsTopToBottom) {
  RectTransform& group = Parent({300, 400}, 3);
  auto& column = group.Owner().AddComponent<engine::ui::VerticalLayoutGroup>();
  column.SetPadding({0, 0, 20, 0});
  column.SetSpacing(5);
  column.SetChildAlignment(TextAnchor::UpperCenter);
  column.SetChildForceExpandHeight(false);
  column.SetChildControlWidth(true);
  engine::ui::Canvas::ForceUpdateCanvases();
  ExpectPlaced(group, {{{0, 20}, {300, 50}}, {{0, 75}, {300, 50}}, {{0, 130}, {300, 50}}});
}

TEST_F(Group, AGridFillsCellsFromItsStartCornerAlongItsStartAxis) {
  using enum engine::ui::GridCorner;
  using enum engine::ui::GridAxis;
  using enum engine::ui::GridConstraint;
  struct Case {
    const char* name;
    engine::ui::GridCorner corner;
    engine::ui::GridAxis axis;
    engine::ui::GridConstraint constraint;
    std::vector<Vec2> corners;
  };
  // Three cells and two gaps need 320 of the 350 units and a fourth would need 430, so the
  // flexible grid has three columns. In the last case five children in two rows need three
  // columns, a block of 320 × 210; the first cell is at its lower right, (220, 110), and the
  // second above it.
  const Case cases[] = {
      {"two columns", UpperLeft, Horizontal, FixedColumnCount, {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
      {"as many as fit", UpperLeft, Horizontal, Flexible, {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
      // Two rows from the lower-right corner, filled column by column.
      {"by columns", LowerRight, Vertical, FixedRowCount, {{220, 110}, {220, 0}, {110, 110}, {110, 0}, {0, 110}}},
  };
  RectTransform& group = Parent({350, 330}, 5);
  auto& grid = group.Owner().AddComponent<engine::ui::GridLayoutGroup>();
  grid.SetCellSize({100, 100});
  grid.SetSpacing({10, 10});
  // One count serves both fixed constraints, as two columns in the first case and two rows in the
  // last.
  grid.SetConstraintCount(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.SetStartCorner(c.corner);
    grid.SetStartAxis(c.axis);
    grid.SetConstraint(c.constraint);
    engine::ui::Canvas::ForceUpdateCanvases();
    std::vector<Placed> placed;
    for (const Vec2& corner : c.corners) placed.push_back({corner, {100, 100}});
    ExpectPlaced(group, placed);
  }
  grid.SetChildAlignment(TextAnchor::MiddleCenter);
  // The last case left the grid filling by columns from the lower right, so constraint, corner and
  // axis are set again.
  grid.SetConstraint(FixedColumnCount);
  grid.SetStartCorner(UpperLeft);
  grid.SetStartAxis(Horizontal);
  engine::ui::Canvas::ForceUpdateCanvases();
  // The block is 210 × 320 inside 350 × 330, so half the spare room is 70 across and 5 down.
  EXPECT_TRUE(testing_support::VecNear(PlacementOf(ChildOf(group, 0)).corner, {70, 5}))
      << "the block of two columns and three rows is centred";
}

}  // namespace
