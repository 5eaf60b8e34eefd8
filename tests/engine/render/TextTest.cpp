/*
 * Checks text from glyph layout up to queued 2D drawing. The font turns a string into quads placed
 * around an anchor; TextMesh turns such letters into world-space vertices, and Graphics2D gathers
 * screen rectangles and letters into batches. The tests compare extents and vertex counts, so no
 * window or picture is needed. The TextMesh and Graphics2D tests build a TestWorld first, and the
 * last one relies on its frame step to empty the queue.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics2D.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::Font;
using engine::TextAnchor;
using engine::TextLayout;
using engine::Vec2;

// Turns a missing font into a readable failure instead of a null dereference in each test.
const Font& DefaultFont() {
  const Font* font = Font::Default();
  if (font == nullptr) throw std::runtime_error("the built-in font is missing (fonts-dejavu-core)");
  return *font;
}

// The rectangle round every letter of a layout.
std::pair<Vec2, Vec2> Extent(const TextLayout& layout) {
  // The bounds start inside out, so the first glyph replaces both. A layout without glyphs would
  // return low above high.
  Vec2 low(1e9f);
  Vec2 high(-1e9f);
  for (const engine::GlyphQuad& glyph : layout.glyphs) {
    low = glm::min(low, glyph.min);
    high = glm::max(high, glyph.max);
  }
  return {low, high};
}

TEST(Font, LaysOutLinesFromTheAnchor) {
  const Font& font = DefaultFont();
  const TextLayout one = font.Layout("Iron", 20.0f, TextAnchor::LowerLeft);
  EXPECT_EQ(one.glyphs.size(), 4u);
  EXPECT_FLOAT_EQ(one.size.y, 20.0f);
  EXPECT_GT(one.size.x, 20.0f);
  const auto [low, high] = Extent(one);
  // Half a unit of slack allows for glyph quads that reach slightly past the line box.
  EXPECT_GE(low.x, -0.5f);
  EXPECT_GE(low.y, -0.5f) << "lower-left: the text is above and right of its position";
  EXPECT_LE(high.y, 20.5f);

  // Two lines of 20 give a height of 40. The line break makes no glyph, hence 4 + 6 = 10 quads
  // below.
  const TextLayout centred = font.Layout("Iron\nCourse", 20.0f, TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(centred.size.y, 40.0f);
  const auto [cLow, cHigh] = Extent(centred);
  // The sum of both edges is twice the centre, so the limit of 2 lets the centre be 1 off, and the
  // limit of 8 below lets it be 4 off.
  EXPECT_NEAR(cLow.x + cHigh.x, 0.0f, 2.0f) << "centred across";
  EXPECT_NEAR(cLow.y + cHigh.y, 0.0f, 8.0f) << "centred up and down";
  EXPECT_EQ(centred.glyphs.size(), 10u);
}

TEST(Font, ScalesWithTheLineHeightAndDrawsUnknownLettersAsQuestionMarks) {
  const Font& font = DefaultFont();
  EXPECT_NEAR(font.Measure("Combo x3", 40.0f), font.Measure("Combo x3", 20.0f) * 2.0f, 0.01f);
  // Three bytes that form one UTF-8 character must measure as one question mark, not three.
  EXPECT_FLOAT_EQ(font.Measure("\xE4\xB8\xAD", 20.0f), font.Measure("?", 20.0f));
  EXPECT_FLOAT_EQ(font.Measure("\xFF", 20.0f), font.Measure("?", 20.0f)) << "a broken byte";
  EXPECT_GT(font.Measure("caf\xC3\xA9 \xE2\x82\xAC", 20.0f), font.Measure("cafe", 20.0f));
}

TEST(TextMesh, StandsInItsPlaneOrFacesTheCamera) {
  testing_support::TestWorld world;
  engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera");
  // Turned 90 degrees about Y, the camera looks along +X, straight at the label placed at x = 10.
  cameraObject.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  const engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  engine::SceneObject& label = engine::SceneObject::Create("Label");
  label.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  engine::TextMesh& text = label.AddComponent<engine::TextMesh>();
  text.SetText("HI");
  text.SetSize(2.0f);
  // Collects into a fresh list on each call, so it sees the current billboard setting. The 8
  // vertices are four corners for each of the two letters.
  const auto spreadAlong = [&](int axis) {
    engine::DrawList list;
    text.Collect(list, camera.View());
    float low = 1e9f;
    float high = -1e9f;
    for (const engine::DynamicVertex& vertex : list.Vertices()) {
      low = std::min(low, vertex.position[axis]);
      high = std::max(high, vertex.position[axis]);
    }
    EXPECT_EQ(list.Vertices().size(), 8u);
    return high - low;
  };
  EXPECT_GT(spreadAlong(0), 1.0f) << "in its XY plane";
  EXPECT_NEAR(spreadAlong(2), 0.0f, 1e-4f);
  EXPECT_TRUE(text.IsVisibleFrom(camera));
  text.SetBillboard(true);
  EXPECT_NEAR(spreadAlong(0), 0.0f, 1e-4f) << "facing the camera, which looks along +X";
  // Seen along X, the width of the text now has to lie along Z.
  EXPECT_GT(spreadAlong(2), 1.0f);
}

TEST(Graphics2D, QueuesOnlyWhileAPictureIsDrawnInCallOrder) {
  testing_support::TestWorld world;
  engine::Graphics2D::DrawRect({0, 0}, {10, 10}, engine::Color::Red());
  EXPECT_TRUE(engine::Graphics2D::Vertices().empty()) << "headless: nothing is drawn";
  engine::Graphics2D::SetDrawing(true);
  engine::Graphics2D::DrawRect({0, 0}, {10, 10}, engine::Color::Red());
  // Letters need the font's atlas, so they cannot share a batch with plain rectangles. The second
  // rectangle opens a third batch instead of joining the first, which would put it beneath the
  // letters.
  engine::Graphics2D::DrawText(DefaultFont(), "ab", {5, 5}, 12.0f, engine::Color::White());
  engine::Graphics2D::DrawRect({0, 0}, {4, 4}, engine::Color::Blue());
  ASSERT_EQ(engine::Graphics2D::Batches().size(), 3u) << "plain, letters, plain";
  EXPECT_EQ(engine::Graphics2D::Batches()[1].texture, &DefaultFont().Atlas());
  // Two letters of two triangles each, 2 * 6 vertices. Unlike TextMesh, corners are repeated here.
  EXPECT_EQ(engine::Graphics2D::Batches()[1].vertexCount, 12u);
  world.StepFrames(1);
  EXPECT_TRUE(engine::Graphics2D::Vertices().empty()) << "emptied at the end of the frame";
}

}  // namespace
