/*
 * Checks pictures in memory, on disk and as textures: a PNG round trip, a failed load, generated
 * images and the texture's version counter. Pixel (0, 0) is the lower left corner throughout.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/ImageFile.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerators.h"

namespace {

using engine::Color;
using engine::Image;

TEST(Image, PngFilesKeepTheLowerLeftCornerWhereItIs) {
  Image image(3, 2, Color::Black());
  image.SetPixel(0, 0, Color::Red());
  image.SetPixel(2, 1, Color(0.0f, 0.0f, 1.0f, 0.5f));
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "ironcourse-image-test.png";
  ASSERT_TRUE(engine::SavePng(image, path));
  std::string error;
  const std::optional<Image> loaded = engine::LoadPng(path, error);
  // Removed before the checks, so a failing test leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_EQ(loaded->Height(), 2);
  EXPECT_EQ(loaded->Pixel(0, 0), Color::Red());
  // PNG stores its top row first. If saving or loading forgot to flip the rows, the red pixel
  // would turn up here.
  EXPECT_EQ(loaded->Pixel(0, 1), Color::Black());
  EXPECT_NEAR(loaded->Pixel(2, 1).a, 0.5f, 0.01f);
}

TEST(Image, AMissingFileLeavesTheTextureAsItWas) {
  engine::Texture texture(2, 2, Color::Green());
  std::string error;
  EXPECT_FALSE(texture.LoadFile("/nonexistent/picture.png", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(texture.GetPixel(1, 1), Color::Green());
}

TEST(Image, GeneratedPicturesHaveTheirShapes) {
  const Image gradient = engine::GradientImage(2, 10, Color::Black(), Color::White());
  EXPECT_LT(gradient.Pixel(0, 0).r, 0.1f);
  EXPECT_GT(gradient.Pixel(0, 9).r, 0.9f);
  const Image light = engine::LightImage(16, 16, Color::White());
  EXPECT_GT(light.Pixel(8, 8).a, 0.8f);
  EXPECT_EQ(light.Pixel(0, 0).a, 0.0f);
  const Image noise = engine::NoiseImage(16, 16, Color::Black(), Color::White(), 4, 3);
  // The same arguments must give the same picture every time.
  EXPECT_EQ(noise.Pixel(5, 7), engine::NoiseImage(16, 16, Color::Black(), Color::White(), 4, 3).Pixel(5, 7));
  EXPECT_NE(noise.Pixel(2, 2), noise.Pixel(10, 10));
}

TEST(Image, EveryChangeOfATextureMovesItsVersion) {
  engine::Texture texture(2, 2);
  const auto before = texture.Version();
  texture.SetPixel(0, 0, Color::Red());
  EXPECT_GT(texture.Version(), before);
  const auto painted = texture.Version();
  // A new filter changes no pixel but still has to count as a change.
  texture.SetFilter(engine::FilterMode::Point);
  EXPECT_GT(texture.Version(), painted);
}

}  // namespace
