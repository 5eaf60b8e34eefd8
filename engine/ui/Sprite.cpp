/*
 * Owns a texture and fills it on loading, either from the named file or by painting a shape from
 * the settings. OnLoaded relies on the described fields having been read already, and it checks
 * all the shape's settings before painting.
 */
#include "engine/ui/Sprite.h"

#include <utility>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {

IRONCOURSE_TYPE(Sprite, SharedAsset);

// Clamping keeps filtering at one edge from blending in pixels of the opposite edge.
Sprite::Sprite() { texture_.SetWrap(TextureWrapMode::Clamp); }

Sprite::Sprite(engine::Image picture, const Vec4& border) : texture_(std::move(picture)), border_(border) {
  texture_.SetWrap(TextureWrapMode::Clamp);
}

Vec2 Sprite::Size() const { return {static_cast<float>(texture_.Width()), static_cast<float>(texture_.Height())}; }

void Sprite::SetPicture(engine::Image picture) { texture_.SetImage(std::move(picture)); }

void Sprite::OnLoaded(ReadContext& context, const std::filesystem::path& dataFolder) {
  texture_.SetName(Name());
  // A file wins over the shape, whose settings are then not even checked.
  if (!file_.empty()) {
    texture_.LoadDataFile(context, dataFolder, file_);
    return;
  }
  bool valid = CheckInRange(context, "width", width_, 1, kMaxShapeSide);
  // The check stands left of `&&` so that a bad height is reported even after a bad width.
  valid = CheckInRange(context, "height", height_, 1, kMaxShapeSide) && valid;
  for (const auto& [name, length] : {std::pair{"radius", radius_}, std::pair{"thickness", thickness_}}) {
    // Zero is allowed.
    if (length >= 0.0f) continue;
    const FieldScope scope(context, name);
    context.ReportProblem("must not be negative");
    valid = false;
  }
  if (valid) SetPicture(PaintShape(shape_, width_, height_, {radius_, thickness_}));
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
