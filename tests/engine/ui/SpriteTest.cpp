// Sprites: generated shapes and PNG files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/ImageFile.h"
#include "engine/ui/Sprite.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;
using engine::ui::ShapeSettings;
using engine::ui::SpriteShape;

// Gives a std::string that can be joined with + in failure messages. The engine:: qualifier
// matters: without it the call would find this function and recurse.
std::string EnumName(SpriteShape shape) { return std::string(engine::EnumName(shape)); }

float AlphaAt(const engine::Image& picture, const Vec2& fraction) {
  return picture
      .Pixel(static_cast<int>(fraction.x * static_cast<float>(picture.Width())),
             static_cast<int>(fraction.y * static_cast<float>(picture.Height())))
      .a;
}

TEST(SpriteShapes, EachShapeCoversItsOwnPlaces) {
  struct Case {
    SpriteShape shape;
    std::vector<Vec2> covered;
    std::vector<Vec2> clear;
  };
  // Points keep clear of the smoothed edges, where alpha is neither near 1 nor near 0. For
  // example, the circle's (0.05, 0.05) is pixel (3, 3), about 40 pixels from the centre of a disc
  // whose radius is 32. The rectangle has no clear points because it fills its picture.
  const Case cases[] = {
      {SpriteShape::Rectangle, {{0, 0}, {0.5f, 0.5f}, {0.99f, 0.99f}}, {}},
      {SpriteShape::RoundedRectangle, {{0.5f, 0.5f}, {0, 0.5f}, {0.5f, 0.99f}}, {{0, 0}, {0.99f, 0.99f}}},
      {SpriteShape::Circle, {{0.5f, 0.5f}, {0.02f, 0.5f}}, {{0.05f, 0.05f}}},
      {SpriteShape::Ring, {{0.5f, 0.03f}, {0.97f, 0.5f}}, {{0.5f, 0.5f}, {0.5f, 0.25f}, {0.03f, 0.03f}}},
      {SpriteShape::Bullet, {{0.5f, 0.4f}, {0.5f, 0.9f}, {0.5f, 0.05f}}, {{0.1f, 0.5f}, {0.35f, 0.95f}}},
      {SpriteShape::Crosshair, {{0.5f, 0.5f}, {0.5f, 0.2f}, {0.72f, 0.72f}}, {{0.4f, 0.4f}, {0.95f, 0.95f}}},
      {SpriteShape::Star, {{0.5f, 0.5f}, {0.5f, 0.95f}}, {{0.5f, 0.1f}, {0.2f, 0.85f}}},
      {SpriteShape::Lock, {{0.3f, 0.2f}, {0.5f, 0.88f}}, {{0.5f, 0.36f}, {0.5f, 0.75f}, {0.05f, 0.9f}}},
  };
  for (const Case& c : cases) {
    const engine::Image picture = engine::ui::PaintShape(c.shape, 64, 64, ShapeSettings{16.0f, 8.0f});
    // Names the shape and the point, since the loops would otherwise report the same source line
    // for every failure.
    const auto where = [&](const Vec2& at) {
      return EnumName(c.shape) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y);
    };
    for (const Vec2& at : c.covered) EXPECT_GT(AlphaAt(picture, at), 0.9f) << where(at);
    for (const Vec2& at : c.clear) EXPECT_LT(AlphaAt(picture, at), 0.1f) << where(at);
    // In shapes such as the circle this corner is fully transparent, yet its colour still matters:
    // texture filtering mixes in the colour of transparent neighbours along the edge.
    EXPECT_EQ(picture.Pixel(0, 0).r, 1.0f) << "white everywhere, so edges do not darken";
  }
  const engine::Image disc = engine::ui::PaintShape(SpriteShape::Circle, 64, 64, {});
  int smoothed = 0;
  for (int y = 0; y < 64; ++y) {
    // Counts partly covered pixels. A hard-edged disc would hold only alphas of 0 and 1 and leave
    // the count at zero.
    for (int x = 0; x < 64; ++x) smoothed += disc.Pixel(x, y).a > 0.05f && disc.Pixel(x, y).a < 0.95f ? 1 : 0;
  }
  EXPECT_GT(smoothed, 0) << "the edge is smoothed";
}

TEST(Sprite, TheDataGeneratesAShapeOrReadsAFile) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time from sharing, and deleting, each
  // other's folder.
  const fs::path folder = fs::temp_directory_path() / ("ironcourse-sprite-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Width and height differ, so a reader that swapped them would fail the size check below.
  engine::Image picture(3, 2, engine::Color::Red());
  ASSERT_TRUE(engine::SavePng(picture, folder / "red.png"));

  testing_support::TestWorld world;
  // The raw string is closed and reopened around the path, because the folder is known only at run
  // time.
  world.Load(testing_support::TestData().Shared("sprites.json", R"([
      {"name": "Ring", "type": "Sprite", "shape": "Ring", "width": 48, "height": 32, "thickness": 4,
       "border": [4, 4, 4, 4]},
      {"name": "Red", "type": "Sprite", "file": ")" + (folder / "red.png").string() +
                                                                    R"("}])"));
  world.Start();
  // The picture has been read by now, so the checks below also show that the sprite no longer
  // needs its file.
  fs::remove_all(folder);
  const auto& ring = *world.Assets().Find<engine::ui::Sprite>("Ring");
  EXPECT_EQ(ring.Size(), Vec2(48, 32));
  EXPECT_EQ(ring.Border(), engine::Vec4(4.0f));
  const auto& red = *world.Assets().Find<engine::ui::Sprite>("Red");
  EXPECT_EQ(red.Size(), Vec2(3, 2));
  // The far corner of a 3 × 2 picture, reached only if the whole of it was read.
  EXPECT_EQ(red.GetTexture().GetPixel(2, 1), engine::Color::Red());
}

TEST(Sprite, AFileThatCannotBeReadIsADataError) {
  testing_support::TestWorld world;
  const auto errors = world.TryLoad(testing_support::TestData().Shared(
      "sprites.json", R"([{"name": "Lost", "type": "Sprite", "file": "nowhere.png"}])"));
  // Stops the test here if the count is wrong, since the lines below index the first error.
  ASSERT_EQ(errors.size(), 1u);
  // The error must lead an author to the entry and the field at fault, and the message quotes the
  // path as the data wrote it.
  EXPECT_EQ(errors[0].Where().object, "Lost");
  EXPECT_EQ(errors[0].Where().field, "file");
  EXPECT_EQ(errors[0].Problem(), "the picture \"nowhere.png\" cannot be read: there is no such file");
}

}  // namespace
