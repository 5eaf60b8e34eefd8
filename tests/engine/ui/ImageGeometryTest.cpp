// The triangles an image is drawn with: fills, slices and kept proportions.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageGeometry.h"
#include "support/MathExpect.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::FillSettings;
using engine::ui::ImageFillMethod;
using engine::ui::Origin360;
using engine::ui::Rect;
using engine::ui::UiMesh;

// The tests build meshes in this rectangle and measure their vertices, area or covered points. It
// is twice as wide as high, so swapped axes show up, and its area is 20000. As it starts at zero
// and the texture runs from 0 to 1, a vertex's uv is its position divided by (200, 100).
const Rect kRect{{0, 0}, {200, 100}};
const Rect kWholeTexture{{0, 0}, {1, 1}};

// The size is twice the area of the triangle the two vectors span, and the sign tells on which
// side of a the vector b lies. Area uses the first, Covers the second.
float Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Reads the vertices as separate triangles, three at a time. Absolute values make the winding
// irrelevant, but overlapping triangles count twice. Comparing i + 2 with the size keeps an empty
// mesh from wrapping below zero and gives it area 0.
float Area(const UiMesh& mesh) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    area += std::abs(Cross(mesh.vertices[i + 1].position - mesh.vertices[i].position,
                           mesh.vertices[i + 2].position - mesh.vertices[i].position)) *
            0.5f;
  }
  return area;
}

// A point is inside a triangle when it lies on the same side of all three edges. Both signs are
// accepted because the winding may go either way, and a point exactly on an edge counts as
// covered.
bool Covers(const UiMesh& mesh, const Vec2& point) {
  for (std::size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
    const Vec2 a = mesh.vertices[i].position;
    const Vec2 b = mesh.vertices[i + 1].position;
    const Vec2 c = mesh.vertices[i + 2].position;
    const float d1 = Cross(b - a, point - a);
    const float d2 = Cross(c - b, point - b);
    const float d3 = Cross(a - c, point - c);
    if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
  }
  return false;
}

// Starts from an empty mesh, so the vertices returned come from this one fill.
UiMesh Filled(const FillSettings& fill) {
  UiMesh mesh;
  engine::ui::AddFilled(mesh, kRect, kWholeTexture, fill, Color::White());
  return mesh;
}

// A fill of 0.3 from the right keeps x from 140 to 200 and the matching uvs from 0.7 to 1, so the
// picture is cut off rather than squeezed.
TEST(ImageFill, HorizontalAndVerticalFillsCutTheRectangleFromTheOrigin) {
  struct Case {
    const char* name;
    FillSettings fill;
    Vec2 min;
    Vec2 max;
    Vec2 uvMin;
    Vec2 uvMax;
  };
  const Case cases[] = {
      {"from the left", {ImageFillMethod::Horizontal, 0, true, 0.3f}, {0, 0}, {60, 100}, {0, 0}, {0.3f, 1}},
      {"from the right", {ImageFillMethod::Horizontal, 1, true, 0.3f}, {140, 0}, {200, 100}, {0.7f, 0}, {1, 1}},
      {"from the bottom", {ImageFillMethod::Vertical, 0, true, 0.25f}, {0, 0}, {200, 25}, {0, 0}, {1, 0.25f}},
      {"from the top", {ImageFillMethod::Vertical, 1, true, 0.25f}, {0, 75}, {200, 100}, {0, 0.75f}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiMesh mesh = Filled(c.fill);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // The bounds start far outside the rectangle on the wrong side, so the first vertex replaces
    // them all. The glm functions work on each component separately.
    Vec2 low(1e9f), high(-1e9f), uvLow(1e9f), uvHigh(-1e9f);
    for (const engine::ScreenVertex& vertex : mesh.vertices) {
      low = glm::min(low, vertex.position);
      high = glm::max(high, vertex.position);
      uvLow = glm::min(uvLow, vertex.uv);
      uvHigh = glm::max(uvHigh, vertex.uv);
    }
    EXPECT_TRUE(testing_support::VecNear(low, c.min));
    EXPECT_TRUE(testing_support::VecNear(high, c.max));
    EXPECT_TRUE(testing_support::VecNear(uvLow, c.uvMin));
    EXPECT_TRUE(testing_support::VecNear(uvHigh, c.uvMax));
  }
  // An amount of zero gives no triangles at all, not a pair without width.
  EXPECT_TRUE(Filled({ImageFillMethod::Horizontal, 0, true, 0.0f}).vertices.empty());
}

TEST(ImageFill, ARadialFillCoversItsShareOfTheRectangle) {
  // The rectangle's eight slices from its centre to the corners and edge midpoints are equal.
  for (const float amount : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
    for (const bool clockwise : {true, false}) {
      const UiMesh mesh = Filled({ImageFillMethod::Radial360, static_cast<int>(Origin360::Right), clockwise, amount});
      // Each slice has 100 × 50 / 2 = 2500 units, an eighth of 20000. The amounts are whole
      // numbers of slices, so both directions must give the same area.
      EXPECT_NEAR(Area(mesh), amount * 200 * 100, 0.5f) << amount;
    }
  }
  // 0.3 ends inside the third slice, so the area is only bounded by two slices, 5000, and three,
  // 7500.
  const float third = Area(Filled({ImageFillMethod::Radial360, 0, true, 0.3f}));
  EXPECT_GT(third, 0.25f * 20000);
  EXPECT_LT(third, 0.375f * 20000);
}

TEST(ImageFill, ARadialFillTurnsFromItsOriginInItsDirection) {
  struct Case {
    const char* name;
    Origin360 origin;
    bool clockwise;
    Vec2 covered;
    Vec2 uncovered;
  };
  // A quarter turn covers one quarter of the rectangle; points inside the other three are out.
  const Case cases[] = {
      {"top, clockwise", Origin360::Top, true, {150, 75}, {50, 75}},
      {"top, counter-clockwise", Origin360::Top, false, {50, 75}, {150, 75}},
      {"bottom, clockwise", Origin360::Bottom, true, {50, 25}, {150, 25}},
      {"right, clockwise", Origin360::Right, true, {150, 25}, {150, 75}},
      {"left, clockwise", Origin360::Left, true, {50, 75}, {50, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UiMesh mesh = Filled({ImageFillMethod::Radial360, static_cast<int>(c.origin), c.clockwise, 0.25f});
    EXPECT_TRUE(Covers(mesh, c.covered));
    EXPECT_FALSE(Covers(mesh, c.uncovered));
    // Subtracting from (200, 100) mirrors the point through the centre: (150, 75) becomes (50,
    // 25).
    EXPECT_FALSE(Covers(mesh, Vec2(200, 100) - c.covered)) << "the opposite quarter";
  }
  // 0.3 of a turn from the top, clockwise, passes the right edge's middle and stops short of the
  // lower-right corner (at 0.375).
  const UiMesh ring = Filled({ImageFillMethod::Radial360, static_cast<int>(Origin360::Top), true, 0.3f});
  // This point is just below the middle of the right edge, so a plain quarter turn would miss it.
  // The next one lies near the bottom, beyond the line to the lower-right corner.
  EXPECT_TRUE(Covers(ring, {195, 45}));
  EXPECT_FALSE(Covers(ring, {150, 5}));
}

TEST(ImageFill, UvsFollowThePositions) {
  const UiMesh mesh = Filled({ImageFillMethod::Radial360, 2, true, 0.6f});
  for (const engine::ScreenVertex& vertex : mesh.vertices) {
    EXPECT_TRUE(testing_support::VecNear(vertex.uv, vertex.position / Vec2(200, 100)));
  }
}

// The borders take 10 of the sprite's 40 units across and 20 of its 80 up, which is 0.25 of the
// texture both ways.
TEST(ImageSlices, CornersKeepTheBorderAndTheMiddleStretches) {
  UiMesh mesh;
  engine::ui::AddSliced(mesh, kRect, kWholeTexture, {10, 20, 10, 20}, {40, 80}, true, Color::White());
  ASSERT_EQ(mesh.vertices.size(), 9u * 6u);
  // The first piece is the lower-left corner: 10 × 20 showing a quarter by a quarter of the sprite.
  EXPECT_TRUE(testing_support::VecNear(mesh.vertices[2].position, {10, 20}));
  EXPECT_TRUE(testing_support::VecNear(mesh.vertices[2].uv, {0.25f, 0.25f}));
  // The nine pieces together fill the whole rectangle.
  EXPECT_NEAR(Area(mesh), 200 * 100, 1e-2f);

  UiMesh hollow;
  // The two side borders want 20 units but the rectangle is 10 wide, so each shrinks to 5. Nothing
  // is left between them, which drops the top and bottom edge pieces; four corners and two sides
  // remain, six pieces.
  engine::ui::AddSliced(hollow, {{0, 0}, {10, 100}}, kWholeTexture, {10, 20, 10, 20}, {40, 80}, false, Color::White());
  EXPECT_EQ(hollow.vertices.size(), 6u * 6u) << "no middle, and no edge pieces between borders that meet";
  EXPECT_TRUE(testing_support::VecNear(hollow.vertices[2].position, {5, 20})) << "borders shrink to fit";
}

// A square sprite grows to 100 × 100 and leaves 100 units across: a pivot of 0.5 puts half of them
// on the left, a pivot of 0 none. The 400 × 100 sprite becomes 200 × 50, and a pivot of 1 puts all
// the spare height below it.
TEST(ImageAspect, TheSpriteKeepsItsProportionsSharingTheRoomByThePivot) {
  const Vec2 square(50, 50);
  EXPECT_EQ(engine::ui::FitAspect(kRect, square, {0.5f, 0.5f}), (Rect{{50, 0}, {100, 100}}));
  EXPECT_EQ(engine::ui::FitAspect(kRect, square, {0, 0}), (Rect{{0, 0}, {100, 100}}));
  EXPECT_EQ(engine::ui::FitAspect(kRect, {400, 100}, {0.5f, 1}), (Rect{{0, 50}, {200, 50}}));
}

}  // namespace
