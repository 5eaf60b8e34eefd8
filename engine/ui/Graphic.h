#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiMesh.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::ui {

class RectTransform;
class UiBatcher;

// Something drawn in its object's rectangle (an image, a text), in hierarchy order under its
// canvas. A graphic with `raycastTarget` set catches the pointer where it is drawn (even at
// alpha 0). The colour drawn is colour × tint (set by a control's state) × the material's
// "_BaseColor" × the alpha of the canvas groups above it. The material is optional; the UI
// keeps it for code that sets its properties.
class Graphic : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  Material* GetMaterial() const { return material_; }
  void SetMaterial(Material* material) { material_ = material; }
  const Color& Tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  RectTransform* GetRectTransform() const;
  // Colour × tint × the material's colour.
  Color DrawnColor() const;
  // The texture the mesh samples (nullptr: plain colour).
  virtual const Texture* MainTexture() const { return nullptr; }
  // Appends the graphic's triangles in its rectangle's space, in `color`.
  virtual void PopulateMesh(UiMesh& mesh, const Color& color) const = 0;
  // The size it would like in a layout that controls it.
  virtual Vec2 PreferredSize() const { return Vec2(0.0f); }

  // Fills `mesh` with the graphic's triangles in its rectangle's space, its alpha times
  // `groupAlpha`; false (and nothing) when it is not drawn.
  bool BuildMesh(UiMesh& mesh, float groupAlpha) const;
  // Adds the graphic's triangles in screen pixels to its canvas's batch.
  void Draw(UiBatcher& batch, float groupAlpha) const;
  // Active, enabled and a ray-cast target.
  bool IsRaycastTarget() const { return raycastTarget_ && IsActiveAndEnabled(); }
  bool ContainsScreenPoint(const Vec2& screenPoint) const;

  static void Describe(TypeBuilder<Graphic>& type);

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Material* material_ = nullptr;
  Color tint_ = Color::White();
  mutable Ref<RectTransform> rect_;
};

}  // namespace engine::ui
