#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class Font;
class Texture;

struct ScreenVertex {
  // Pixels from the lower-left corner of the screen.
  Vec2 position{0.0f};
  Vec2 uv{0.0f};
  Vec4 color{1.0f};
};

// Triangles sharing one texture (nullptr: plain colour).
struct ScreenBatch {
  const Texture* texture = nullptr;
  std::size_t firstVertex = 0;
  std::size_t vertexCount = 0;
};

// Drawing over the 3D view in screen pixels, for the UI and the engine's own overlays: calls
// made during a frame (up to the end of the modules' Render) are drawn in call order over that
// frame's picture, each one over the ones before; the queue is then emptied. Headless runs
// queue nothing unless a picture is taken (IsDrawing).
class Graphics2D {
 public:
  // Whether this frame's picture is drawn at all; queuing is wasted work otherwise.
  static bool IsDrawing();
  static void SetDrawing(bool drawing);

  // Triangles, three vertices each.
  static void DrawTriangles(std::span<const ScreenVertex> vertices, const Texture* texture = nullptr);
  static void DrawRect(const Vec2& min, const Vec2& max, const Color& color, const Texture* texture = nullptr,
                       const Vec2& uvMin = Vec2(0.0f), const Vec2& uvMax = Vec2(1.0f));
  // Text whose lines are `lineHeight` pixels apart, its anchor point at `position`.
  static void DrawText(const Font& font, std::string_view text, const Vec2& position, float lineHeight,
                       const Color& color, TextAnchor anchor = TextAnchor::UpperLeft);

  static const std::vector<ScreenVertex>& Vertices();
  static const std::vector<ScreenBatch>& Batches();
  static void Clear();
};

}  // namespace engine
