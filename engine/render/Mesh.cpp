/*
 * Gives each mesh its id and local bounds at construction, and picks the level of detail to draw
 * by walking the chain of coarser versions.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {
namespace {

std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vec3> positions, std::vector<Vec3> normals, std::vector<Vec2> uvs,
           std::vector<std::uint32_t> indices, MeshPointer lowerDetail)
    : name_(std::move(name)),
      id_(NextMeshId()),
      positions_(std::move(positions)),
      normals_(std::move(normals)),
      uvs_(std::move(uvs)),
      indices_(std::move(indices)),
      lowerDetail_(std::move(lowerDetail)) {
  if (positions_.empty()) return;
  // Starting from the first vertex keeps the origin out of the box unless the mesh reaches it.
  bounds_.SetMinMax(positions_.front(), positions_.front());
  for (const Vec3& position : positions_) bounds_.Encapsulate(position);
}

// At 10 pixels: 10 < 48 and 10 < 16 take two steps down, then 10 is above 5.3 and the walk stops.
// It also stops at the coarsest version.
const Mesh& Mesh::ForScreenRadius(float pixels) const {
  constexpr float kFinestDownTo = 48.0f;
  const Mesh* chosen = this;
  for (float threshold = kFinestDownTo; chosen->lowerDetail_ && pixels < threshold; threshold /= 3.0f) {
    chosen = chosen->lowerDetail_.get();
  }
  return *chosen;
}

}  // namespace engine
