/*
 * Gathers the draws of one camera and puts them in drawing order. Opaque meshes have a list to
 * themselves; blended meshes and dynamic pieces sit in separate arrays, tied together by one
 * ordering list of kind, index and depth. Quads and triangles extend the piece begun last, so
 * BeginDynamic comes before them, and Sort after all the gathering.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// By id rather than address, so the order (and so the picture) is the same on every run.
auto BatchKey(const MeshDraw& draw) {
  return std::make_tuple(draw.material->ShaderKind(), draw.material->InstanceId(),
                         draw.baseMap != nullptr ? draw.baseMap->InstanceId() : 0, draw.mesh->Id());
}

}  // namespace

void DrawList::Clear() {
  opaque_.clear();
  transparentMeshes_.clear();
  dynamics_.clear();
  transparent_.clear();
  overlays_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::AddMesh(const MeshDraw& draw, float depth) {
  if (draw.material->Blend() == BlendMode::Opaque) {
    opaque_.push_back(draw);
    return;
  }
  // The index is the slot that the push_back below fills, so it is read first. Sort moves only
  // these small entries, and the indices stay valid.
  transparent_.push_back({false, transparentMeshes_.size(), depth});
  transparentMeshes_.push_back(draw);
}

void DrawList::BeginDynamic(const DynamicDraw& look, float depth) {
  transparent_.push_back({true, dynamics_.size(), depth});
  DynamicDraw& added = dynamics_.emplace_back(look);
  added.firstIndex = static_cast<std::uint32_t>(indices_.size());
  added.indexCount = 0;
}

void DrawList::AddQuad(const std::array<DynamicVertex, 4>& corners) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), corners.begin(), corners.end());
  // Two triangles share the diagonal from the first corner to the third: with 8 vertices stored
  // already, the indices are 8, 9, 10 and 8, 10, 11.
  indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  dynamics_.back().indexCount += 6;
}

void DrawList::AddTriangles(std::span<const DynamicVertex> vertices) {
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (std::uint32_t i = 0; i < vertices.size(); ++i) indices_.push_back(first + i);
  dynamics_.back().indexCount += static_cast<std::uint32_t>(vertices.size());
}

void DrawList::Sort() {
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const MeshDraw& a, const MeshDraw& b) { return BatchKey(a) < BatchKey(b); });
  // Stable, so draws at equal depth keep the order they were added in.
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
}

bool DrawList::SameBatch(const MeshDraw& a, const MeshDraw& b) { return BatchKey(a) == BatchKey(b); }

}  // namespace engine
