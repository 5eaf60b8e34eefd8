#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/render/Renderer.h"

namespace engine {

// How the material's main texture runs along a line: stretched once over the whole length, or
// repeated once per world unit (times the material's main texture scale).
enum class LineTextureMode { Stretch, Tile };
IRONCOURSE_ENUM(LineTextureMode, Stretch, Tile)

// A ribbon through a list of points that always faces the camera (ropes). Width and colour go
// from their start values to their end values along the length.
//
// Data: {"type": "LineRenderer", "material": "Rope", "positions": [[0, 0, 0], [0, 2, 0]],
//        "startWidth": 0.05, "endWidth": 0.05, "textureMode": "Tile", "useWorldSpace": true}
class LineRenderer final : public Renderer {
 public:
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin; extra ones are dropped.
  void SetPositionCount(int count);
  Vec3 GetPosition(int index) const;
  // Indices outside the list are ignored.
  void SetPosition(int index, const Vec3& position);
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }

  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  const Color& StartColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  const Color& EndColor() const { return endColor_; }
  void SetEndColor(const Color& color) { endColor_ = color; }
  // Points are in world space, or in the object's space when false.
  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  LineTextureMode TextureMode() const { return textureMode_; }
  void SetTextureMode(LineTextureMode mode) { textureMode_ = mode; }

  Bounds WorldBounds() const override;
  void Collect(DrawList& list, const CameraView& view) const override;

  static void Describe(TypeBuilder<LineRenderer>& type);

 private:
  std::vector<Vec3> WorldPoints() const;

  std::vector<Vec3> positions_;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  bool useWorldSpace_ = true;
  LineTextureMode textureMode_ = LineTextureMode::Stretch;
};

}  // namespace engine
