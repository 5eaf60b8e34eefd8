#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/app/World.h"
#include "engine/core/Codec.h"
#include "engine/core/LogSink.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {

IRONCOURSE_TYPE(Sprite, SharedAsset);

Sprite::Sprite() { texture_.SetWrap(TextureWrapMode::Clamp); }

Sprite::Sprite(engine::Image picture, const Vec4& border) : texture_(std::move(picture)), border_(border) {
  texture_.SetWrap(TextureWrapMode::Clamp);
}

Vec2 Sprite::Size() const { return {static_cast<float>(texture_.Width()), static_cast<float>(texture_.Height())}; }

void Sprite::SetPicture(engine::Image picture) { texture_.SetImage(std::move(picture)); }

void Sprite::OnEnable() {
  texture_.SetName(Name());
  if (file_.empty()) {
    SetPicture(PaintShape(shape_, std::max(width_, 1), std::max(height_, 1), {radius_, thickness_}));
    return;
  }
  World* world = World::CurrentOrNull();
  const std::filesystem::path path = world != nullptr ? world->Assets().Root() / file_ : std::filesystem::path(file_);
  std::string error;
  if (!texture_.LoadFile(path, error)) {
    LogSink::Error("The sprite " + Name() + " cannot read " + path.string() + ": " + error);
    SetPicture(engine::Image(1, 1, Color(1.0f, 0.0f, 1.0f)));
  }
}

void Sprite::Describe(TypeBuilder<Sprite>& type) {
  type.Field("file", &Sprite::file_)
      .Field("shape", &Sprite::shape_)
      .Field("width", &Sprite::width_)
      .Field("height", &Sprite::height_)
      .Field("radius", &Sprite::radius_)
      .Field("thickness", &Sprite::thickness_)
      .Field("border", &Sprite::border_);
}

}  // namespace engine::ui
