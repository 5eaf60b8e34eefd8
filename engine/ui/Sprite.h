#pragma once

#include <string>

#include "engine/assets/SharedAsset.h"
#include "engine/render/Texture.h"
#include "engine/ui/SpriteShapes.h"

namespace engine::ui {

// A picture for UI images: a PNG file ("file", relative to the data folder) or a generated white
// shape ("shape") of `width` × `height` pixels, at most kMaxShapeSide. `border` (left, bottom,
// right, top, in pixels) marks the edges that a sliced image keeps unstretched. One pixel of the
// sprite is one canvas unit at its native size.
//
// Data: {"name": "ButtonShape", "type": "Sprite", "shape": "RoundedRectangle", "width": 96,
//        "height": 96, "radius": 32, "border": [32, 32, 32, 32]}
//       {"name": "ZoomRing", "type": "Sprite", "shape": "Ring", "width": 256, "height": 256,
//        "thickness": 28}
//       {"name": "Logo", "type": "Sprite", "file": "sprites/logo.png"}
class Sprite final : public SharedAsset {
 public:
  // The longest side of a generated shape: each pixel is sampled 16 times, so a larger one would
  // hold up the start of the game.
  static constexpr int kMaxShapeSide = 1024;

  // One white pixel until the data gives it a picture.
  Sprite();
  explicit Sprite(engine::Image picture, const Vec4& border = Vec4(0.0f));

  const Texture& GetTexture() const { return texture_; }
  // In pixels.
  Vec2 Size() const;
  const Vec4& Border() const { return border_; }
  void SetPicture(engine::Image picture);

  // Builds the picture the data describes; a file that cannot be read, or a size out of range, is
  // an error of the data.
  void OnLoaded(ReadContext& context, const std::filesystem::path& dataFolder) override;

  static void Describe(TypeBuilder<Sprite>& type);

 private:
  Texture texture_;
  Vec4 border_{0.0f};

  // Settings from the data.
  std::string file_;
  SpriteShape shape_ = SpriteShape::Rectangle;
  int width_ = 64;
  int height_ = 64;
  float radius_ = ShapeSettings{}.radius;
  float thickness_ = ShapeSettings{}.thickness;
};

}  // namespace engine::ui
