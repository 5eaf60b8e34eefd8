/*
 * Lays out a string with a font and turns each glyph into a textured quad in the world.
 * WorldBounds and Collect both use the same layout and the same Place mapping, so the bounds used
 * for culling follow what is drawn. The layout is computed anew on each call, so text, size and
 * anchor changes need no invalidation.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/scene/SceneObject.h"

namespace engine {

IRONCOURSE_TYPE(TextMesh, Renderer);

namespace {

Bounds AroundCorners(const std::array<Vec3, 4>& corners) {
  // Starting at the first corner, not at a default box, keeps the world origin out of the result.
  Bounds bounds(corners[0], Vec3(0.0f));
  for (const Vec3& corner : corners) bounds.Encapsulate(corner);
  return bounds;
}

}  // namespace

const Font* TextMesh::GetFont() const { return font_ != nullptr ? font_ : Font::Default(); }

Vec3 TextMesh::Place(const Vec2& point, const CameraView* view) const {
  const Transform& transform = GetTransform();
  // Without a view the point follows the object's full transform. A billboard takes its axes from
  // the camera instead, ignores the object's rotation and scales both axes by the x scale.
  if (view == nullptr || !billboard_) return transform.TransformPoint(Vec3(point, 0.0f));
  const float scale = transform.LossyScale().x;
  return transform.Position() + (view->right * point.x + view->up * point.y) * scale;
}

Bounds TextMesh::WorldBounds() const {
  const Font* font = GetFont();
  if (font == nullptr || text_.empty()) return Bounds(GetTransform().Position(), Vec3(0.0f));
  const TextLayout layout = font->Layout(text_, size_, anchor_);
  const Vec2 fraction = AnchorFraction(anchor_);
  // For a MiddleCenter block of 4 × 1 the fraction is (0.5, 0.5), so low is (-2, -0.5) and high is
  // (2, 0.5).
  const Vec2 low{-fraction.x * layout.size.x, -fraction.y * layout.size.y};
  const Vec2 high = low + layout.size;
  // A billboard may turn any way round its position; its bounds are the sphere it sweeps.
  if (billboard_) {
    // The distance to the farthest corner: about 2.06 for the 4 × 1 block above at scale 1, giving
    // a box about 4.12 wide.
    const float reach = glm::length(glm::max(glm::abs(low), glm::abs(high))) * GetTransform().LossyScale().x;
    return Bounds(GetTransform().Position(), Vec3(reach * 2.0f));
  }
  return AroundCorners(
      {Place(low, nullptr), Place({high.x, low.y}, nullptr), Place(high, nullptr), Place({low.x, high.y}, nullptr)});
}

void TextMesh::Collect(DrawList& list, const CameraView& view) const {
  const Font* font = GetFont();
  if (font == nullptr || text_.empty()) return;
  const Material* material = SharedMaterial();
  DynamicDraw look;
  look.material = material;
  look.texture = &font->Atlas();
  // Text is never drawn opaque: a missing or opaque material falls back to alpha blending, while
  // another blend mode is kept.
  look.blend = material != nullptr && material->Blend() != BlendMode::Opaque ? material->Blend() : BlendMode::Alpha;
  look.tint = DrawnColor();
  list.BeginDynamic(look, view.Depth(GetTransform().Position()));
  const Vec4 color = color_.ToVec4();
  for (const GlyphQuad& glyph : font->Layout(text_, size_, anchor_).glyphs) {
    // The corners go round the quad from min, and each position is paired with the matching atlas
    // corner.
    list.AddQuad({DynamicVertex{Place(glyph.min, &view), glyph.uvMin, color},
                  DynamicVertex{Place({glyph.min.x, glyph.max.y}, &view), {glyph.uvMin.x, glyph.uvMax.y}, color},
                  DynamicVertex{Place(glyph.max, &view), glyph.uvMax, color},
                  DynamicVertex{Place({glyph.max.x, glyph.min.y}, &view), {glyph.uvMax.x, glyph.uvMin.y}, color}});
  }
}

void TextMesh::Describe(TypeBuilder<TextMesh>& type) {
  type.Field("text", &TextMesh::text_)
      .Field("size", &TextMesh::size_)
      .Field("color", &TextMesh::color_)
      .Field("anchor", &TextMesh::anchor_)
      .Field("billboard", &TextMesh::billboard_);
}

}  // namespace engine
