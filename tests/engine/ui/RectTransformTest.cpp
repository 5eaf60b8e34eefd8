// The layout of UI rectangles inside their parent: anchors, pivot, offsets, anchored position and
// size, and how the transform follows.

#include <gtest/gtest.h>

#include "engine/scene/ObjectLifetime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "support/MathExpect.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::RectAxis;
using engine::ui::RectTransform;
using testing_support::VecNear;

// A 400 × 300 parent centred on the origin: its rectangle runs from (−200, −150) to (200, 150).
class ParentRect : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: the world first, then the parent,
  // which the child needs when it is created.
  ParentRect() : parent_(RectTransform::Create("Parent")), child_(RectTransform::Create("Child", &parent_)) {
    parent_.SetSizeDelta({400.0f, 300.0f});
  }

  // The game's rectangle utility SetSize, written with the rectangle's offsets as the game's code does it.
  static void SetSizeByOffsets(RectTransform& rect, const Vec2& size) {
    // The change is worked out before either offset is set, because moving the first one already
    // alters the size. It is then split by the pivot: growing by 60 with a pivot of 0.25 moves the
    // lower offset by -15 and the upper by +45, so the pivot point stays where it is.
    const Vec2 change = size - rect.Size();
    rect.SetOffsetMin(rect.OffsetMin() - change * rect.Pivot());
    rect.SetOffsetMax(rect.OffsetMax() + change * (Vec2(1.0f) - rect.Pivot()));
  }

  // Declared before the two references so that it exists when their objects are created.
  testing_support::TestWorld world_;
  RectTransform& parent_;
  RectTransform& child_;
};

// The fields down to sizeDelta are what a case sets, and those from size on are what the rectangle
// must then report.
struct LayoutCase {
  const char* name;
  Vec2 anchorMin;
  Vec2 anchorMax;
  Vec2 pivot;
  Vec2 anchoredPosition;
  Vec2 sizeDelta;
  Vec2 size;
  // Where the pivot lies, measured from the parent's pivot, which is the centre of the parent
  // here.
  Vec2 localPosition;
  Vec2 offsetMin;
  Vec2 offsetMax;
};

TEST_F(ParentRect, AnchorsPivotAndSizePlaceTheRectangle) {
  // In the bottom strip the anchors span the parent's 400 units across and none up, so the size is
  // 400 - 100 = 300 by 80. The anchors' middle at the bottom is (0, -150), and the anchored
  // position raises the pivot to -120. The offsets are the anchored position minus the size delta
  // times the pivot, (50, 30), and that plus the size delta, (-50, 110).
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}, {-40, -5}, {60, 45}},
      {"top left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {100, 50}, {-195, 145}, {5, -55}, {105, -5}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {380, 260}, {0, 0}, {10, 20}, {-10, -20}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 80}, {300, 80}, {0, -120}, {50, 30}, {-50, 110}},
      {"right edge", {1, .5f}, {1, .5f}, {1, 0}, {-10, 0}, {60, 60}, {60, 60}, {190, 0}, {-70, 0}, {-10, 60}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    child_.SetLayout(c.anchorMin, c.anchorMax, c.anchoredPosition, c.sizeDelta);
    child_.SetPivot(c.pivot);
    EXPECT_TRUE(VecNear(child_.Size(), c.size));
    EXPECT_TRUE(VecNear(Vec2(child_.GetTransform().LocalPosition()), c.localPosition));
    EXPECT_TRUE(VecNear(child_.OffsetMin(), c.offsetMin));
    EXPECT_TRUE(VecNear(child_.OffsetMax(), c.offsetMax));
    // The corners sit at the offsets from their anchors.
    const engine::ui::Rect parentRect = child_.ParentRect();
    // Corner 0 is the lower left and corner 2 the upper right. World corners can be compared with
    // the parent's rectangle directly because the parent is at the origin.
    EXPECT_TRUE(VecNear(Vec2(child_.WorldCorners()[0]), parentRect.PointAt(c.anchorMin) + c.offsetMin));
    EXPECT_TRUE(VecNear(Vec2(child_.WorldCorners()[2]), parentRect.PointAt(c.anchorMax) + c.offsetMax));
  }
}

TEST_F(ParentRect, OffsetsSetTheSizeAndTheAnchoredPosition) {
  struct Case {
    Vec2 pivot;
    Vec2 anchoredPosition;
  };
  // The same offsets give a size delta of (-30 - 10, -40 - 20) = (-40, -60) for every pivot, while
  // the anchored position follows the pivot: the lower offset at 0, the upper at 1 and halfway
  // between them, (-10, -10), at 0.5.
  for (const Case c : {Case{{0, 0}, {10, 20}}, Case{{1, 1}, {-30, -40}}, Case{{0.5f, 0.5f}, {-10, -10}}}) {
    // Puts the child back to filling its parent, so that no case starts from the offsets of the
    // one before.
    child_.SetLayout({0, 0}, {1, 1}, {0, 0}, {0, 0});
    child_.SetPivot(c.pivot);
    child_.SetOffsetMin({10, 20});
    child_.SetOffsetMax({-30, -40});
    EXPECT_TRUE(VecNear(child_.SizeDelta(), {-40, -60}));
    EXPECT_TRUE(VecNear(child_.Size(), {360, 240}));
    EXPECT_TRUE(VecNear(child_.AnchoredPosition(), c.anchoredPosition));
    EXPECT_TRUE(VecNear(child_.OffsetMin(), {10, 20}));
    EXPECT_TRUE(VecNear(child_.OffsetMax(), {-30, -40}));
  }
}

TEST_F(ParentRect, ChangingTheSizeKeepsThePivotInPlace) {
  struct Case {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
  };
  const Case cases[] = {{"centred, pivot low left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}},
                        {"centred, pivot middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
                        {"centred, pivot high right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}},
                        {"centred, pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}},
                        {"stretched", {0, 0}, {1, 1}, {0.3f, 0.6f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    child_.SetLayout(c.anchorMin, c.anchorMax, {12, -7}, {-60, -40});
    child_.SetPivot(c.pivot);
    // Taken after layout and pivot are set; both ways of resizing below are measured against it.
    const Vec3 pivotBefore = child_.GetTransform().Position();
    SetSizeByOffsets(child_, {160, 80});
    EXPECT_TRUE(VecNear(child_.Size(), {160, 80}));
    EXPECT_TRUE(testing_support::VecNear(child_.GetTransform().Position(), pivotBefore));
    EXPECT_TRUE(VecNear(child_.AnchoredPosition(), {12, -7}));

    // Sets one axis at a time to a full size, not a size delta. In the stretched case a width of
    // 90 in a parent of 400 means a delta of -310.
    child_.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 90.0f);
    child_.SetSizeWithCurrentAnchors(RectAxis::Vertical, 30.0f);
    EXPECT_TRUE(VecNear(child_.Size(), {90, 30}));
    EXPECT_TRUE(testing_support::VecNear(child_.GetTransform().Position(), pivotBefore));
  }
}

TEST_F(ParentRect, ChildrenKeepTheirAnchoredPositionsWhenTheParentChanges) {
  child_.SetLayout({0, 1}, {0, 1}, {10, -10}, {50, 50});
  child_.SetPivot({0, 1});
  RectTransform& stretched = RectTransform::Create("Stretched", &parent_);
  stretched.SetLayout({0, 0}, {1, 1}, {0, 0}, {-20, -20});
  RectTransform& grandchild = RectTransform::Create("Grandchild", &stretched);
  grandchild.SetLayout({1, 1}, {1, 1}, {-5, -5}, {10, 10});

  // The parent's upper-left corner is now (-100, 50), which puts the child at (-90, 40). The
  // stretched rectangle shrinks to 180 × 80 and its upper-right corner becomes (90, 40), so the
  // grandchild lands at (85, 35) although nothing was set on either of them.
  parent_.SetSizeDelta({200, 100});
  EXPECT_TRUE(VecNear(Vec2(child_.GetTransform().LocalPosition()), {-90, 40}));
  EXPECT_TRUE(VecNear(stretched.Size(), {180, 80}));
  EXPECT_TRUE(VecNear(Vec2(grandchild.GetTransform().LocalPosition()), {85, 35}));

  // With its pivot in the lower-left corner, the parent's rectangle runs from (0, 0) to (200,
  // 100), so its upper-left corner is (0, 100) in the space the children are placed in.
  parent_.SetPivot({0, 0});
  EXPECT_TRUE(VecNear(Vec2(child_.GetTransform().LocalPosition()), {10, 90})) << "the parent's rectangle moved";
  EXPECT_TRUE(VecNear(child_.AnchoredPosition(), {10, -10}));
}

TEST_F(ParentRect, AMoveOfTheTransformFromOutsideBecomesTheAnchoredPosition) {
  child_.SetLayout({0, 0}, {0, 0}, {50, 50}, {20, 20});
  child_.GetTransform().SetPosition({30.0f, 40.0f, 0.0f});
  // The anchors are at the parent's lower-left corner, (-200, -150), so a position of (30, 40) is
  // (230, 190) away from them.
  EXPECT_TRUE(VecNear(child_.AnchoredPosition(), {230, 190}));
  parent_.SetSizeDelta({100, 100});
  EXPECT_TRUE(VecNear(Vec2(child_.GetTransform().Position()), {-50 + 230, -50 + 190}))
      << "the move was kept before the parent changed";

  engine::Tweens::LocalMove(child_.GetTransform(), {0.0f, 0.0f, 0.0f}, 0.1f).SetEase(engine::Ease::Linear);
  // Twice the length of the tween, so it has ended when the position is read.
  world_.StepSeconds(0.2);
  EXPECT_TRUE(VecNear(child_.AnchoredPosition(), {50, 50})) << "a tween moved it to the parent's centre";
}

TEST_F(ParentRect, ANewParentReadsTheLocalPositionTheTransformKeeps) {
  RectTransform& other = RectTransform::Create("Other");
  other.SetSizeDelta({100, 100});
  other.GetTransform().SetPosition({300.0f, 0.0f, 0.0f});
  child_.SetLayout({0, 0}, {0, 0}, {50, 50}, {20, 20});
  // The world position is kept, so the local one becomes (-150 - 300, -100) = (-450, -100). The
  // new parent's lower-left corner is at (-50, -50), which makes the anchored position (-400,
  // -50).
  child_.GetTransform().SetParent(&other.GetTransform(), true);
  EXPECT_TRUE(VecNear(Vec2(child_.GetTransform().Position()), {-150, -100}));
  EXPECT_TRUE(VecNear(child_.AnchoredPosition(), {-450 + 50, -100 + 50}));
  // This time the local position is kept instead, and the same (-450, -100) is read against the
  // corner at (-200, -150), which gives (-250, 50).
  child_.GetTransform().SetParent(&parent_.GetTransform(), false);
  EXPECT_TRUE(VecNear(child_.AnchoredPosition(), {-450 + 200, -100 + 150}));
}

TEST_F(ParentRect, ACopyKeepsWhereTheOriginalWasMoved) {
  child_.SetLayout({0, 0}, {0, 0}, {50, 50}, {20, 20});
  // Moves the transform directly and copies it without reading the anchored position first, so the
  // copy has to pick the move up by itself. The depth of 3 is not part of the anchored position
  // and must be carried over too.
  child_.GetTransform().SetLocalPosition({-100.0f, -100.0f, 3.0f});
  const RectTransform& copy =
      *engine::Instantiate(child_.Owner(), &parent_.GetTransform()).GetComponent<RectTransform>();
  EXPECT_TRUE(VecNear(copy.AnchoredPosition(), {100, 50}));
  EXPECT_TRUE(testing_support::VecNear(copy.GetTransform().LocalPosition(), {-100.0f, -100.0f, 3.0f}));

  RectTransform& smaller = RectTransform::Create("Smaller");
  smaller.SetSizeDelta({100, 100});
  const RectTransform& elsewhere =
      *engine::Instantiate(copy.Owner(), &smaller.GetTransform()).GetComponent<RectTransform>();
  EXPECT_TRUE(VecNear(elsewhere.AnchoredPosition(), {100, 50}))
      << "a copy under another parent keeps its anchored position";
  // The smaller parent's lower-left corner is (-50, -50), and adding (100, 50) gives (50, 0). So
  // the local position changes here, unlike when an object is moved to a new parent with its local
  // position kept.
  EXPECT_TRUE(VecNear(Vec2(elsewhere.GetTransform().LocalPosition()), {50, 0}));
}

TEST(RectTransformData, TheLayoutIsReadFromDataAndPlacesTheObject) {
  testing_support::TestWorld world;
  world.Load(testing_support::TestData().Scene("Main", R"({"objects": [
      {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}],
       "children": [{"name": "Badge", "transform": {"position": [0, 0, 5]},
                     "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                                     "pivot": [1, 1], "anchoredPosition": [-10, -20], "sizeDelta": [60, 40]}]}]}]})"));
  world.Start();
  const engine::Transform* badge = world.Scenes().ActiveScene().Roots()[0]->GetTransform().Find("Badge");
  ASSERT_NE(badge, nullptr);
  // The badge hangs from the panel's upper-right corner, (200, 150), moved by (-10, -20). The
  // layout decides x and y, while the depth of 5 comes from the transform's own data.
  EXPECT_TRUE(testing_support::VecNear(badge->LocalPosition(), {190.0f, 130.0f, 5.0f}));
  EXPECT_TRUE(VecNear(badge->Owner().GetComponent<RectTransform>()->Size(), {60, 40}));
}

}  // namespace
