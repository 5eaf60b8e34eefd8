#pragma once

#include <span>
#include <vector>

#include "engine/render/Graphics2D.h"

namespace engine {
class Texture;
}  // namespace engine

namespace engine::ui {

// Orders one canvas's graphics into as few draws as the picture allows. Each graphic gets a
// depth: that of the deepest graphic added before it whose screen bounds it overlaps, one more
// when their textures differ (0 when it overlaps none). The draws then go out depth by depth,
// texture by texture (by instance id), each group in the order the graphics were added. Graphics
// that overlap are thus drawn in hierarchy order; those that do not may be drawn in any order,
// which blends to the same picture.
class UiBatcher {
 public:
  // `vertices` are triangles in screen pixels.
  void Add(std::span<const ScreenVertex> vertices, const Texture* texture);
  // Queues everything added on Graphics2D and starts afresh.
  void Flush();

 private:
  struct Entry {
    std::size_t first = 0;
    std::size_t count = 0;
    const Texture* texture = nullptr;
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    int depth = 0;
  };

  std::vector<ScreenVertex> vertices_;
  std::vector<Entry> entries_;
  std::vector<std::size_t> order_;
};

}  // namespace engine::ui
