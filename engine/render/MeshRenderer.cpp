/*
 * Turns an object's mesh and material into one draw per view. An overlay material takes a separate
 * path that ignores mesh, bounds and position; otherwise the transformed bounds choose how
 * detailed a mesh to draw.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneObject.h"

namespace engine {

IRONCOURSE_TYPE(MeshRenderer, Renderer);
IRONCOURSE_TYPE(SkinnedMeshRenderer, MeshRenderer);

Bounds MeshRenderer::WorldBounds() const {
  const Transform& transform = GetTransform();
  if (!mesh_) return Bounds(transform.Position(), Vec3(0.0f));
  return mesh_->LocalBounds().Transformed(transform.LocalToWorldMatrix());
}

bool MeshRenderer::IsOverlay() const {
  return SharedMaterial() != nullptr && SharedMaterial()->ShaderKind() == ShaderType::Overlay;
}

bool MeshRenderer::IsVisibleFrom(const CameraView& view) const {
  // An overlay covers the whole view wherever its object stands.
  if (IsOverlay()) return view.cullingMask.Contains(Owner().Layer());
  return Renderer::IsVisibleFrom(view);
}

void MeshRenderer::Collect(DrawList& list, const CameraView& view) const {
  // Checked before the mesh, since an overlay needs none.
  if (IsOverlay()) {
    list.AddOverlay({SharedMaterial(), DrawnTexture(), DrawnColor(ShaderProperties::kColorB)});
    return;
  }
  if (!mesh_ || SharedMaterial() == nullptr) return;
  MeshDraw draw;
  draw.model = GetTransform().LocalToWorldMatrix();
  const Bounds bounds = mesh_->LocalBounds().Transformed(draw.model);
  // The floor keeps the division below defined for a centre at or behind the camera, where the
  // size comes out huge and the finest mesh is kept.
  const float depth = std::max(view.Depth(bounds.center), kEpsilon);
  // With a radius of 1 and 500 pixels per unit, depth 10 gives 50 pixels and the full mesh; depth
  // 20 gives 25 and the next coarser one.
  draw.mesh = &mesh_->ForScreenRadius(glm::length(bounds.extents) / depth * view.pixelsPerUnit);
  draw.material = SharedMaterial();
  draw.baseMap = DrawnTexture();
  draw.color = DrawnColor();
  draw.params.x = DrawnFloat(ShaderProperties::kProgress);
  // Sorted by the object's origin (the matrix's translation column), not by the bounds' centre.
  list.AddMesh(draw, view.Depth(Vec3(draw.model[3])));
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) { type.Field("mesh", &MeshRenderer::mesh_); }

}  // namespace engine
