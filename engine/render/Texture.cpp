#include "engine/render/Texture.h"

#include "engine/app/World.h"
#include "engine/core/Codec.h"
#include "engine/core/LogSink.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/GraphicsResources.h"
#include "engine/render/ImageFile.h"
#include "engine/render/TextureGenerators.h"

namespace engine {

IRONCOURSE_TYPE(Texture, SharedAsset);

Texture::Texture() : image_(1, 1) {}
Texture::Texture(int width, int height, const Color& fill) : image_(width, height, fill) {}
Texture::Texture(Image image) : image_(std::move(image)) {}
Texture::~Texture() { GraphicsResources::ReleaseTexture(InstanceId()); }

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
  if (!loaded) return false;
  SetImage(std::move(*loaded));
  return true;
}

void Texture::SetFilter(FilterMode filter) {
  filter_ = filter;
  Changed();
}

void Texture::SetWrap(TextureWrapMode wrap) {
  wrap_ = wrap;
  Changed();
}

void Texture::OnEnable() {
  if (file_.empty()) {
    Generate();
    return;
  }
  World* world = World::CurrentOrNull();
  const std::filesystem::path path = world != nullptr ? world->Assets().Root() / file_ : std::filesystem::path(file_);
  std::string error;
  if (!LoadFile(path, error)) {
    LogSink::Error("The texture " + Name() + " cannot read " + path.string() + ": " + error);
    SetImage(SolidImage(1, 1, Color(1.0f, 0.0f, 1.0f)));
  }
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
