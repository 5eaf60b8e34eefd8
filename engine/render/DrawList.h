#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class Texture;

// One mesh to draw: opaque ones with the same mesh, material and texture are drawn together in
// one instanced call.
struct MeshDraw {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  // The texture drawn with ("_BaseMap" of the block, else of the material); nullptr is white.
  const Texture* baseMap = nullptr;
  Mat4 model{1.0f};
  // "_BaseColor" as drawn.
  Vec4 color{1.0f};
  // x: "Progress".
  Vec4 params{0.0f};
};

struct DynamicVertex {
  Vec3 position{0.0f};
  Vec2 uv{0.0f};
  Vec4 color{1.0f};
};

// Geometry made anew every frame (particles, lines, text), drawn unlit with its vertex colours.
struct DynamicDraw {
  // nullptr: plain white, alpha blended.
  const Material* material = nullptr;
  const Texture* texture = nullptr;
  BlendMode blend = BlendMode::Alpha;
  Vec4 tint{1.0f};
  // Texture coordinates are uv × (x, y) + (z, w).
  Vec4 uvTransform{1.0f, 1.0f, 0.0f, 0.0f};
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// A full-screen colour over the 3D view.
struct OverlayDraw {
  const Material* material = nullptr;
  const Texture* texture = nullptr;
  Vec4 color{1.0f};
};

// Everything one camera draws in a frame, gathered from the renderers before any GL call.
class DrawList {
 public:
  struct Transparent {
    bool dynamic = false;
    std::size_t index = 0;
    float depth = 0.0f;
  };

  void Clear();
  // Opaque materials go to the opaque list, the others to the transparent one.
  void AddMesh(const MeshDraw& draw, float depth);
  // Starts a piece of dynamic geometry; the quads added next belong to it.
  void BeginDynamic(const DynamicDraw& look, float depth);
  // Corners in order round the quad.
  void AddQuad(const std::array<DynamicVertex, 4>& corners);
  // Triangles, three vertices each (the UI's meshes).
  void AddTriangles(std::span<const DynamicVertex> vertices);
  void AddOverlay(const OverlayDraw& overlay) { overlays_.push_back(overlay); }
  // Sorts the opaque draws by batch and the transparent ones from far to near.
  void Sort();

  const std::vector<MeshDraw>& Opaque() const { return opaque_; }
  const std::vector<MeshDraw>& TransparentMeshes() const { return transparentMeshes_; }
  const std::vector<DynamicDraw>& Dynamics() const { return dynamics_; }
  const std::vector<Transparent>& TransparentOrder() const { return transparent_; }
  const std::vector<OverlayDraw>& Overlays() const { return overlays_; }
  const std::vector<DynamicVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

  // Whether two opaque draws can share one instanced call.
  static bool SameBatch(const MeshDraw& a, const MeshDraw& b);

 private:
  std::vector<MeshDraw> opaque_;
  std::vector<MeshDraw> transparentMeshes_;
  std::vector<DynamicDraw> dynamics_;
  std::vector<Transparent> transparent_;
  std::vector<OverlayDraw> overlays_;
  std::vector<DynamicVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace engine
