#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh with its material, lit or not as the material's shader says. With the Overlay
// shader it draws "_ColorB" over the whole view instead, wherever it is.
//
// Data: {"type": "MeshRenderer", "mesh": "Cube", "material": "Crate"}
class MeshRenderer : public Renderer {
 public:
  const MeshPointer& GetMesh() const { return mesh_; }
  void SetMesh(MeshPointer mesh) { mesh_ = std::move(mesh); }

  Bounds WorldBounds() const override;
  using Renderer::IsVisibleFrom;
  bool IsVisibleFrom(const CameraView& view) const override;
  void Collect(DrawList& list, const CameraView& view) const override;

  static void Describe(TypeBuilder<MeshRenderer>& type);

 private:
  bool IsOverlay() const;

  MeshPointer mesh_;
};

// A body that game code treats as skinned (hit flashes take either kind); our bodies are rigid
// primitives, so it draws exactly like a mesh renderer.
class SkinnedMeshRenderer final : public MeshRenderer {};

}  // namespace engine
