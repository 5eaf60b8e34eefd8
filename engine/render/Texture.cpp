/*
 * Holds a picture in main memory with its sampling settings, and counts changes to them in a
 * version number. Data loading ends in either LoadDataFile or Generate, and both store their
 * result through SetImage, as run-time code can. A new method that alters pixels or sampling must
 * call Changed too, or the version would no longer tell that a GPU copy is stale.
 */
#include "engine/render/Texture.h"

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/GraphicsResources.h"
#include "engine/render/ImageFile.h"
#include "engine/render/TextureGenerators.h"

namespace engine {

IRONCOURSE_TYPE(Texture, SharedAsset);

Texture::Texture() : image_(1, 1) {}
Texture::Texture(int width, int height, const Color& fill) : image_(width, height, fill) {}
Texture::Texture(Image image) : image_(std::move(image)) {}
// GPU resources are looked up by instance id, so they are released here while the id still belongs
// to this texture.
Texture::~Texture() { GraphicsResources::ReleaseTexture(InstanceId()); }

// Each call raises the version, even when the colour stays the same; to repaint many pixels,
// building an Image and calling SetImage raises it once.
void Texture::SetPixel(int x, int y, const Color& color) {
  image_.SetPixel(x, y, color);
  Changed();
}

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  Changed();
}

bool Texture::LoadFile(const std::filesystem::path& path, std::string& error) {
  std::optional<Image> loaded = LoadPng(path, error);
  // Returning before SetImage leaves both the picture and the version as they were.
  if (!loaded) return false;
  SetImage(std::move(*loaded));
  return true;
}

void Texture::LoadDataFile(ReadContext& context, const std::filesystem::path& dataFolder, const std::string& file) {
  const FieldScope scope(context, "file");
  std::string error;
  if (!LoadFile(dataFolder / file, error)) context.Fail("the picture \"" + file + "\" cannot be read: " + error);
}

void Texture::SetFilter(FilterMode filter) {
  filter_ = filter;
  Changed();
}

void Texture::SetWrap(TextureWrapMode wrap) {
  wrap_ = wrap;
  Changed();
}

void Texture::OnLoaded(ReadContext& context, const std::filesystem::path& dataFolder) {
  // A named file takes precedence: the generator settings are then neither checked nor used, and
  // the size comes from the picture.
  if (!file_.empty()) {
    LoadDataFile(context, dataFolder, file_);
    return;
  }
  bool valid = CheckInRange(context, "width", width_, 1, kMaxImageSide);
  // The check stands to the left of && so that it runs even when an earlier one failed; a bad
  // width does not hide a bad height.
  valid = CheckInRange(context, "height", height_, 1, kMaxImageSide) && valid;
  // The other generators ignore the cell count, so a value out of range does no harm there.
  if (generator_ == TextureGenerator::Checker || generator_ == TextureGenerator::Noise) {
    valid = CheckInRange(context, "cells", cells_, 1, kMaxCells) && valid;
  }
  // With a setting out of range nothing is generated, and the texture keeps the picture it had.
  if (valid) Generate();
}

void Texture::Generate() {
  switch (generator_) {
    case TextureGenerator::Solid:
      SetImage(SolidImage(width_, height_, color_));
      break;
    case TextureGenerator::Checker:
      SetImage(CheckerImage(width_, height_, color_, colorB_, cells_));
      break;
    case TextureGenerator::Noise:
      SetImage(NoiseImage(width_, height_, color_, colorB_, cells_, seed_));
      break;
    case TextureGenerator::Gradient:
      SetImage(GradientImage(width_, height_, color_, colorB_));
      break;
    case TextureGenerator::Light:
      SetImage(LightImage(width_, height_, color_));
      break;
  }
}

void Texture::Describe(TypeBuilder<Texture>& type) {
  type.Field("file", &Texture::file_)
      .Field("generator", &Texture::generator_)
      .Field("width", &Texture::width_)
      .Field("height", &Texture::height_)
      .Field("color", &Texture::color_)
      .Field("colorB", &Texture::colorB_)
      .Field("cells", &Texture::cells_)
      .Field("seed", &Texture::seed_)
      .Field("filter", &Texture::filter_)
      .Field("wrap", &Texture::wrap_);
}

}  // namespace engine
