// Canvases: fitting the screen with a scaler, placing the UI in screen pixels, and what is drawn
// in which order.

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/Graphics2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/MathExpect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Graphics2D;
using engine::Vec2;
using engine::ui::Canvas;
using engine::ui::CanvasScaler;
using engine::ui::RectTransform;
using engine::ui::ScaleMode;

TEST(CanvasScaler, TheScaleMeasuresTheScreenAgainstTheReference) {
  struct Case {
    Vec2 screen;
    ScaleMode mode;
    float match;
    float scale;
  };
  // Against a reference of 1080 × 1920, a square screen of 1080 fits the width at 1 and the height
  // at 1080 / 1920 = 0.5625. A match of 0 takes the width, 1 the height, and 0.5 their geometric
  // mean, 0.75, where a plain average would be 0.78. ConstantPixelSize takes the scale factor set
  // below and heeds neither screen nor match.
  const Case cases[] = {{{540, 960}, ScaleMode::ScaleWithScreenSize, 0, 0.5f},
                        {{1080, 1920}, ScaleMode::ScaleWithScreenSize, 1, 1.0f},
                        {{1080, 1080}, ScaleMode::ScaleWithScreenSize, 0, 1.0f},
                        {{1080, 1080}, ScaleMode::ScaleWithScreenSize, 1, 0.5625f},
                        {{1080, 1080}, ScaleMode::ScaleWithScreenSize, 0.5f, 0.75f},
                        {{1080, 1080}, ScaleMode::ConstantPixelSize, 0.5f, 2.0f}};
  testing_support::TestWorld world;
  CanvasScaler& scaler = engine::SceneObject::Create("Canvas").AddComponent<CanvasScaler>();
  scaler.SetScaleFactor(2.0f);
  for (const Case& c : cases) {
    scaler.SetUiScaleMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ScaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << " × " << c.screen.y << ", " << c.match;
  }
}

TEST(Canvas, ARootCanvasCoversTheScreenAndItsUiSitsInScreenPixels) {
  testing_support::TestWorld world;
  RectTransform& canvas = RectTransform::Create("Canvas");
  CanvasScaler& scaler = canvas.Owner().AddComponent<CanvasScaler>();
  canvas.Owner().AddComponent<Canvas>();
  // The screen is 540 × 960 pixels, so at scale 0.5 the canvas measures 1080 × 1920 units, and the
  // corner's offset of 100 and 50 units becomes 50 and 25 pixels.
  EXPECT_TRUE(testing_support::VecNear(canvas.Size(), {1080, 1920}));
  RectTransform& corner = RectTransform::Create("Corner", &canvas);
  corner.SetLayout({1, 1}, {1, 1}, {-100, -50}, {200, 100});
  corner.SetPivot({1, 1});
  EXPECT_TRUE(testing_support::VecNear(Vec2(corner.GetTransform().Position()), {540 - 50, 960 - 25}));

  scaler.SetMatchWidthOrHeight(1.0f);
  engine::Screen::SetSize(1080, 1080);
  // The new size reaches the canvas with this frame. Matching the height gives scale 0.5625: the
  // canvas becomes 1080 / 0.5625 = 1920 wide, and the corner's 200 units become 112.5 pixels, from
  // x 911.25 to 1023.75, which takes in 1000 but not 900.
  world.StepFrames(1);
  EXPECT_TRUE(testing_support::VecNear(canvas.Size(), {1920, 1920}));
  EXPECT_TRUE(testing_support::VecNear(Vec2(corner.GetTransform().Position()), {1080 - 56.25f, 1080 - 28.125f}));
  EXPECT_TRUE(corner.ContainsScreenPoint({1000, 1040}));
  EXPECT_FALSE(corner.ContainsScreenPoint({900, 1040}));
  // The screen size is static state, so it goes back for the tests that follow.
  engine::Screen::Reset();
}

// Draws the canvases into the 2D queue, as a frame that takes a picture does.
class Drawn : public ::testing::Test {
 protected:
  Drawn() { Graphics2D::SetDrawing(true); }
  // The queue and its switch are static too, so they are emptied and turned off again for other
  // tests.
  ~Drawn() override {
    Graphics2D::Clear();
    Graphics2D::SetDrawing(false);
  }
  // The colour of each rectangle drawn, in drawing order.
  static std::vector<engine::Vec4> RectangleColors() {
    // Without this, a second call in one test would find the rectangles of the first as well.
    Graphics2D::Clear();
    Canvas::DrawAll();
    std::vector<engine::Vec4> colors;
    // A rectangle is two triangles, six vertices; the first one speaks for its colour.
    for (std::size_t i = 0; i < Graphics2D::Vertices().size(); i += 6)
      colors.push_back(Graphics2D::Vertices()[i].color);
    return colors;
  }

  ui_testing::CanvasWorld canvas_;
};

TEST_F(Drawn, GraphicsAreDrawnInHierarchyOrderWithTheirGroupsAlpha) {
  engine::ui::Image& panel = canvas_.AddImage("Panel", {270, 480}, {400, 400});
  panel.SetColor(Color::Red());
  engine::ui::Image& icon = canvas_.AddImage("Icon", {270, 480}, {50, 50}, panel.GetRectTransform());
  icon.SetColor(Color::Green());
  canvas_.AddImage("Above", {100, 100}, {50, 50}).SetColor(Color::Blue());
  EXPECT_EQ(RectangleColors(),
            (std::vector<engine::Vec4>{Color::Red().ToVec4(), Color::Green().ToVec4(), Color::Blue().ToVec4()}));

  auto& group = panel.Owner().AddComponent<engine::ui::CanvasGroup>();
  group.SetAlpha(0.5f);
  icon.SetColor(Color::Green().WithAlpha(0.5f));
  // The icon's own 0.5 times the panel group's 0.5 gives 0.25. Ignoring the groups above drops
  // that second factor, and 0.5 remains.
  EXPECT_EQ(RectangleColors()[1], Color::Green().WithAlpha(0.25f).ToVec4());
  auto& inner = icon.Owner().AddComponent<engine::ui::CanvasGroup>();
  inner.SetIgnoreParentGroups(true);
  EXPECT_EQ(RectangleColors()[1], Color::Green().WithAlpha(0.5f).ToVec4()) << "a group that starts afresh";

  icon.SetEnabled(false);
  EXPECT_EQ(RectangleColors().size(), 2u);
  group.SetAlpha(0.0f);
  EXPECT_EQ(RectangleColors().size(), 1u) << "nothing to draw at alpha 0";
}

TEST_F(Drawn, GraphicsThatDoNotOverlapShareDrawsAndThoseThatDoKeepTheirOrder) {
  engine::ui::Sprite first(engine::Image(4, 4));
  engine::ui::Sprite second(engine::Image(4, 4));
  // Buttons 200 wide at x 150 and 400 leave a gap from 250 to 300, so their images can go out as
  // one draw of 2 × 6 = 12 vertices.
  for (const float x : {150.0f, 400.0f}) {
    engine::ui::Image& button = canvas_.AddImage("Button", {x, 800}, {200, 100});
    button.SetSprite(&first);
    RectTransform& label = RectTransform::Create("Label", button.GetRectTransform());
    label.Owner().AddComponent<engine::ui::Text>().SetText("OK");
  }
  // Called for filling the queue; the colours it returns are not needed.
  RectangleColors();
  ASSERT_EQ(Graphics2D::Batches().size(), 2u) << "both buttons, then both labels";
  EXPECT_EQ(Graphics2D::Batches()[0].texture, &first.GetTexture());
  EXPECT_EQ(Graphics2D::Batches()[0].vertexCount, 12u);

  // Each image overlaps the one before and the textures alternate, so joining the two that use the
  // first sprite would put one of them on the wrong side of the middle image.
  engine::ui::Sprite* const stack[] = {&first, &second, &first};
  for (int i = 0; i < 3; ++i) {
    canvas_.AddImage("Stacked", {200.0f + 20.0f * static_cast<float>(i), 300}, {100, 100}).SetSprite(stack[i]);
  }
  RectangleColors();
  std::vector<const engine::Texture*> textures;
  for (const engine::ScreenBatch& batch : Graphics2D::Batches()) textures.push_back(batch.texture);
  // Depth 0: the buttons and the first stacked image; 1: the labels and the second; 2: the third.
  ASSERT_EQ(textures.size(), 4u);
  EXPECT_EQ(textures[0], &first.GetTexture());
  // The labels and the second image lie apart at the same depth, so either may come first.
  EXPECT_TRUE(textures[1] == &second.GetTexture() || textures[2] == &second.GetTexture());
  EXPECT_EQ(textures[3], &first.GetTexture()) << "the top of the stack comes last";
}

TEST_F(Drawn, CanvasesWithAHigherSortingOrderAreDrawnLaterAndCatchThePointerFirst) {
  // Both images fill the same square, so the canvases' sorting order alone decides which is drawn
  // last and which the pointer meets.
  canvas_.AddImage("Low", {270, 480}, {100, 100}).SetColor(Color::Red());
  RectTransform& top = RectTransform::Create("Top Canvas");
  engine::ui::Canvas& overlay = top.Owner().AddComponent<Canvas>();
  top.Owner().SetActive(false);
  engine::ui::Image& high = canvas_.AddImage("High", {270, 480}, {100, 100}, &top);
  high.SetColor(Color::Blue());
  top.Owner().SetActive(true);
  overlay.SetSortingOrder(-1);
  EXPECT_EQ(RectangleColors().front(), Color::Blue().ToVec4());
  EXPECT_EQ(Canvas::RaycastAll({270, 480})->Owner().Name(), "Low");
  overlay.SetSortingOrder(1);
  EXPECT_EQ(RectangleColors().front(), Color::Red().ToVec4());
  EXPECT_EQ(Canvas::RaycastAll({270, 480}), &high);
}

}  // namespace
