#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Graphics2D.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// Triangles a graphic is drawn with, in its rectangle's own space until they are drawn.
struct UiMesh {
  std::vector<ScreenVertex> vertices;

  void Clear() { vertices.clear(); }
  void AddTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
  // `uv` is the part of the texture the rectangle shows.
  void AddRect(const Rect& rect, const Rect& uv, const Color& color);
};

}  // namespace engine::ui
