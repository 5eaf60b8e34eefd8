#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/core/utility/AnchorPresets.h"

namespace Brenvik::Systems::Utility::UIRectExtensions {

// Pivot, lower anchor and upper anchor all set to `value`.
void SetPivotAndAnchors(engine::ui::RectTransform& rect, const engine::Vec2& value);
// Turns the offsets into anchors: each anchor moves by its offset over the parent's size, then the
// offsets are zero. No rectangle throws std::invalid_argument("transform"); without a parent it does
// nothing.
void AnchorToCorners(engine::ui::RectTransform* rect);
// The anchored position becomes (offsetX, offsetY), then the preset's anchors (BottomStretch leaves
// them as they are).
void SetAnchor(engine::ui::RectTransform& rect, AnchorPresets preset, float offsetX = 0.0f, float offsetY = 0.0f);
void SetPivot(engine::ui::RectTransform& rect, PivotPresets preset);

}  // namespace Brenvik::Systems::Utility::UIRectExtensions
