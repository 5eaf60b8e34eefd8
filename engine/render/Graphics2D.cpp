/*
 * Queues screen-space triangles as one vertex array and a list of batches that cut it into runs of
 * one texture. Rectangles and letters become six vertices each and go through Append just as raw
 * triangles do. The queue is one static object shared by all callers, and the drawing calls leave
 * it untouched while the drawing flag is off.
 */
#include "engine/render/Graphics2D.h"

#include "engine/render/Font.h"

namespace engine {
namespace {

struct Queue {
  bool drawing = false;
  std::vector<ScreenVertex> vertices;
  std::vector<ScreenBatch> batches;
};

Queue& State() {
  static Queue queue;
  return queue;
}

void Append(std::span<const ScreenVertex> vertices, const Texture* texture) {
  Queue& queue = State();
  // Only the last batch may grow, since joining an earlier one would change what covers what:
  // textures A, A, B, A make three batches.
  if (queue.batches.empty() || queue.batches.back().texture != texture) {
    queue.batches.push_back({texture, queue.vertices.size(), 0});
  }
  queue.vertices.insert(queue.vertices.end(), vertices.begin(), vertices.end());
  queue.batches.back().vertexCount += vertices.size();
}

std::array<ScreenVertex, 6> Rectangle(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax,
                                      const Vec4& color) {
  const ScreenVertex lowLeft{min, uvMin, color};
  const ScreenVertex highLeft{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  const ScreenVertex highRight{max, uvMax, color};
  const ScreenVertex lowRight{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
  return {lowLeft, highLeft, highRight, lowLeft, highRight, lowRight};
}

}  // namespace

bool Graphics2D::IsDrawing() { return State().drawing; }
void Graphics2D::SetDrawing(bool drawing) { State().drawing = drawing; }

void Graphics2D::DrawTriangles(std::span<const ScreenVertex> vertices, const Texture* texture) {
  if (State().drawing) Append(vertices, texture);
}

void Graphics2D::DrawRect(const Vec2& min, const Vec2& max, const Color& color, const Texture* texture,
                          const Vec2& uvMin, const Vec2& uvMax) {
  if (!State().drawing) return;
  Append(Rectangle(min, max, uvMin, uvMax, color.ToVec4()), texture);
}

void Graphics2D::DrawText(const Font& font, std::string_view text, const Vec2& position, float lineHeight,
                          const Color& color, TextAnchor anchor) {
  if (!State().drawing) return;
  // The loop's reference to the glyphs keeps the whole returned layout alive until the loop ends.
  // All letters use the same atlas, so one text adds at most one batch.
  for (const GlyphQuad& glyph : font.Layout(text, lineHeight, anchor).glyphs) {
    Append(Rectangle(position + glyph.min, position + glyph.max, glyph.uvMin, glyph.uvMax, color.ToVec4()),
           &font.Atlas());
  }
}

const std::vector<ScreenVertex>& Graphics2D::Vertices() { return State().vertices; }
const std::vector<ScreenBatch>& Graphics2D::Batches() { return State().batches; }

// The drawing flag stays as it is; only the queued geometry goes.
void Graphics2D::Clear() {
  State().vertices.clear();
  State().batches.clear();
}

}  // namespace engine
