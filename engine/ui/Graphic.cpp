/*
 * Builds a graphic's coloured triangles and puts them on the screen. BuildMesh decides whether
 * there is anything to draw and has the subclass fill the mesh in local space; Draw then moves the
 * vertices to screen pixels and hands them to the batch.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatcher.h"

namespace engine::ui {

IRONCOURSE_TYPE(Graphic, Component);

RectTransform* Graphic::GetRectTransform() const {
  // The component is looked up once and remembered; the search runs again whenever the reference
  // yields null.
  if (RectTransform* known = rect_.Get()) return known;
  RectTransform* found = GetComponent<RectTransform>();
  rect_ = found;
  return found;
}

Color Graphic::DrawnColor() const {
  const Color own = color_ * tint_;
  return material_ != nullptr ? own * material_->BaseColor() : own;
}

bool Graphic::BuildMesh(UiMesh& mesh, float groupAlpha) const {
  // Clearing comes first because PopulateMesh appends, and so that a false result leaves an empty
  // mesh.
  mesh.Clear();
  if (!IsActiveAndEnabled() || GetRectTransform() == nullptr) return false;
  Color color = DrawnColor();
  color.a *= groupAlpha;
  // An alpha of 0.8 in a group at 0.5 draws at 0.4; at zero the mesh is skipped, though
  // ContainsScreenPoint does not look at alpha.
  if (color.a <= 0.0f) return false;
  PopulateMesh(mesh, color);
  return !mesh.vertices.empty();
}

void Graphic::Draw(UiBatcher& batch, float groupAlpha) const {
  // One buffer for every graphic: graphics are drawn one at a time on the main thread.
  static UiMesh mesh;
  if (!BuildMesh(mesh, groupAlpha)) return;
  const Mat4& toScreen = GetTransform().LocalToWorldMatrix();
  for (ScreenVertex& vertex : mesh.vertices) vertex.position = Vec2(toScreen * Vec4(vertex.position, 0.0f, 1.0f));
  batch.Add(mesh.vertices, MainTexture());
}

bool Graphic::ContainsScreenPoint(const Vec2& screenPoint) const {
  const RectTransform* rect = GetRectTransform();
  return rect != nullptr && rect->ContainsScreenPoint(screenPoint);
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
  type.Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_)
      .Field("material", &Graphic::material_)
      .Method("SetColor", &Graphic::SetColor)
      .Method("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

}  // namespace engine::ui
