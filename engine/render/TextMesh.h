#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class Font;

// Text standing in the 3D scene (combo messages, labels). It lies in its object's XY plane,
// readable from a camera looking along +Z, or turns to face the camera when `billboard` is set.
// `size` is the height of a line in world units (times the object's scale). It uses the
// built-in font unless given another; the material (optional) tints it and may make it
// additive.
//
// Data: {"type": "TextMesh", "text": "Iron Course", "size": 0.8, "color": "#FFD040",
//        "anchor": "MiddleCenter", "billboard": true}
class TextMesh final : public Renderer {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float Size() const { return size_; }
  void SetSize(float size) { size_ = size; }
  const Color& TextColor() const { return color_; }
  void SetTextColor(const Color& color) { color_ = color; }
  TextAnchor Anchor() const { return anchor_; }
  void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
  bool Billboard() const { return billboard_; }
  void SetBillboard(bool billboard) { billboard_ = billboard; }
  // nullptr: the built-in font.
  const Font* GetFont() const;
  void SetFont(const Font* font) { font_ = font; }

  Bounds WorldBounds() const override;
  void Collect(DrawList& list, const CameraView& view) const override;

  static void Describe(TypeBuilder<TextMesh>& type);

 private:
  // Where a point of the text's plane (line-height units, y up) lands in the world.
  Vec3 Place(const Vec2& point, const CameraView* view) const;

  std::string text_;
  float size_ = 1.0f;
  Color color_ = Color::White();
  TextAnchor anchor_ = TextAnchor::MiddleCenter;
  bool billboard_ = false;
  const Font* font_ = nullptr;
};

}  // namespace engine
