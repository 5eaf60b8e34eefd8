/*
 * Works out the pixels per canvas unit, either as a fixed factor or by blending the screen's width
 * and height ratios; a reference side of zero or less also gives the fixed factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui {

IRONCOURSE_TYPE(CanvasScaler, Component);

float CanvasScaler::ScaleFor(const Vec2& screenSize) const {
  if (mode_ == ScaleMode::ConstantPixelSize || referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) {
    return scaleFactor_;
  }
  // Twice the reference width at the same height gives 1 and 0; a match of 0.5 then yields 2^0.5,
  // about 1.41.
  const float byWidth = std::log2(screenSize.x / referenceResolution_.x);
  const float byHeight = std::log2(screenSize.y / referenceResolution_.y);
  return std::exp2(LerpUnclamped(byWidth, byHeight, Clamp01(match_)));
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
  type.Field("uiScaleMode", &CanvasScaler::mode_)
      .Field("scaleFactor", &CanvasScaler::scaleFactor_)
      .Field("referenceResolution", &CanvasScaler::referenceResolution_)
      .Field("matchWidthOrHeight", &CanvasScaler::match_);
}

}  // namespace engine::ui
