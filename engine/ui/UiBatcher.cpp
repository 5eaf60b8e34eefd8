/*
 * Collects triangles from many graphics in one buffer and replays them in an order that groups
 * equal textures. Add() fixes a graphic's depth by testing it against every earlier one, so call
 * order matters and the cost grows with the square of the count.
 */
#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/render/Texture.h"

namespace engine::ui {
namespace {

// Plain colour first, then textures by id, so every run draws in the same order.
std::int64_t TextureKey(const Texture* texture) {
  return texture != nullptr ? texture->InstanceId() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

void UiBatcher::Add(std::span<const ScreenVertex> vertices, const Texture* texture) {
  if (vertices.empty()) return;
  // The bounds start at a real vertex; starting at zero would stretch them to the screen's corner.
  Entry entry{vertices_.size(), vertices.size(), texture, vertices.front().position, vertices.front().position, 0};
  for (const ScreenVertex& vertex : vertices) {
    entry.min = glm::min(entry.min, vertex.position);
    entry.max = glm::max(entry.max, vertex.position);
  }
  for (const Entry& below : entries_) {
    // Strict comparisons: graphics that merely share an edge do not overlap and can keep the same
    // depth.
    const bool overlaps = entry.min.x < below.max.x && below.min.x < entry.max.x && entry.min.y < below.max.y &&
                          below.min.y < entry.max.y;
    if (overlaps) entry.depth = std::max(entry.depth, below.depth + (below.texture != texture ? 1 : 0));
  }
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  entries_.push_back(entry);
}

void UiBatcher::Flush() {
  order_.resize(entries_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  // The sort must be stable, since overlapping graphics of one texture can share a depth and rely
  // on their order of adding.
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    if (x.depth != y.depth) return x.depth < y.depth;
    return TextureKey(x.texture) < TextureKey(y.texture);
  });
  for (const std::size_t index : order_) {
    const Entry& entry = entries_[index];
    Graphics2D::DrawTriangles(std::span(vertices_).subspan(entry.first, entry.count), entry.texture);
  }
  vertices_.clear();
  entries_.clear();
}

}  // namespace engine::ui
