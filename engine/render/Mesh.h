#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh;
using MeshPointer = std::shared_ptr<const Mesh>;

// Triangles with a normal and a texture coordinate per vertex. Front faces wind clockwise seen
// from outside, as usual in a left-handed world. Meshes never change once made, so renderers
// share them. A mesh may have a coarser version of itself that is drawn instead when it looks
// small on the screen.
class Mesh {
 public:
  Mesh(std::string name, std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
       std::vector<std::uint32_t> indices, MeshPointer lowerDetail = nullptr);

  const std::string& Name() const { return name_; }
  // Unique over the run: the graphics device keeps the GPU copy under it.
  std::uint64_t Id() const { return id_; }
  const std::vector<Vec3>& Positions() const { return positions_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  const std::vector<Vec2>& Uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const Bounds& LocalBounds() const { return bounds_; }
  const MeshPointer& LowerDetail() const { return lowerDetail_; }
  // The version to draw when the mesh's bounds span `pixels` from centre to corner: this one
  // down to 48 pixels, each coarser version down to a third of the one before.
  const Mesh& ForScreenRadius(float pixels) const;

 private:
  std::string name_;
  std::uint64_t id_;
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  MeshPointer lowerDetail_;
};

}  // namespace engine
