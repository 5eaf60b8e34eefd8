#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
IRONCOURSE_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// How many screen pixels a canvas unit is, on the canvas's object. ConstantPixelSize: always
// `scaleFactor`. ScaleWithScreenSize: the screen measured against `referenceResolution`, by its
// width (matchWidthOrHeight 0), its height (1) or in between:
//   scale = 2^lerp(log2(width / reference width), log2(height / reference height), match).
// The game is laid out for a portrait phone of 1080 × 1920.
//
// Data: {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
//        "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0, "scaleFactor": 1}
class CanvasScaler final : public Component {
 public:
  ScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }
  const Vec2& ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vec2& resolution) { referenceResolution_ = resolution; }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match) { match_ = match; }

  // Screen pixels per canvas unit on a screen of `screenSize` pixels.
  float ScaleFor(const Vec2& screenSize) const;

  static void Describe(TypeBuilder<CanvasScaler>& type);

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  float scaleFactor_ = 1.0f;
  Vec2 referenceResolution_{1080.0f, 1920.0f};
  float match_ = 0.0f;
};

}  // namespace engine::ui
