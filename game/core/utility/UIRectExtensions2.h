#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace Brenvik::Systems::Utility::UIRectExtensions2 {

// Sizes and corner placements in the rectangle's own units.
float GetWidth(const engine::ui::RectTransform& rect);
float GetHeight(const engine::ui::RectTransform& rect);
engine::Vec2 GetSize(const engine::ui::RectTransform& rect);
// With d = size − current size: the lower-left offset moves by −d × pivot and the upper-right one by
// d × (1 − pivot), so the pivot stays in place.
void SetSize(engine::ui::RectTransform& rect, const engine::Vec2& size);
void SetWidth(engine::ui::RectTransform& rect, float width);
void SetHeight(engine::ui::RectTransform& rect, float height);
// The local position that puts that corner at `position`; the depth is unchanged.
void SetBottomLeftPosition(engine::ui::RectTransform& rect, const engine::Vec2& position);
void SetTopLeftPosition(engine::ui::RectTransform& rect, const engine::Vec2& position);
void SetBottomRightPosition(engine::ui::RectTransform& rect, const engine::Vec2& position);
void SetRightTopPosition(engine::ui::RectTransform& rect, const engine::Vec2& position);

}  // namespace Brenvik::Systems::Utility::UIRectExtensions2
