// Sizes, corners, anchors and pivots of UI rectangles.

#include "game/core/utility/UIRectExtensions.h"

#include <stdexcept>

#include "engine/ui/AnchorPreset.h"
#include "game/core/utility/UIRectExtensions2.h"

namespace Brenvik::Systems::Utility {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;

// The corner setters all end here, after turning the wanted corner into the place of the pivot,
// which is what the local position stands for.
void PlaceLocally(RectTransform& rect, const Vec2& position) {
  engine::Transform& transform = rect.GetTransform();
  transform.SetLocalPosition({position.x, position.y, transform.LocalPosition().z});
}

// The game's presets are the engine's under the same names, but for the misspelt BottonCenter.
engine::ui::AnchorRange AnchorsOf(AnchorPresets preset) {
  if (preset == AnchorPresets::BottonCenter) return engine::ui::AnchorsOf(engine::ui::AnchorPreset::BottomCenter);
  // The lookup result is dereferenced without a check, so a preset that gets here needs an engine
  // preset of the same name. SetAnchor returns earlier for BottomStretch.
  return engine::ui::AnchorsOf(*engine::EnumFromName<engine::ui::AnchorPreset>(engine::EnumName(preset)));
}

// A pivot is a fraction of the rectangle counted from its lower-left corner, x to the right and y
// upwards, so the top row has y = 1.
Vec2 PivotOf(PivotPresets preset) {
  switch (preset) {
    case PivotPresets::TopLeft: return {0, 1};
    case PivotPresets::TopCenter: return {0.5f, 1};
    case PivotPresets::TopRight: return {1, 1};
    case PivotPresets::MiddleLeft: return {0, 0.5f};
    case PivotPresets::MiddleCenter: return {0.5f, 0.5f};
    case PivotPresets::MiddleRight: return {1, 0.5f};
    case PivotPresets::BottomLeft: return {0, 0};
    case PivotPresets::BottomCenter: return {0.5f, 0};
    case PivotPresets::BottomRight: return {1, 0};
  }
  // Reached only by a value outside the listed presets, which gets the centre.
  return {0.5f, 0.5f};
}

}  // namespace

float UIRectExtensions2::GetWidth(const RectTransform& rect) { return rect.Width(); }
float UIRectExtensions2::GetHeight(const RectTransform& rect) { return rect.Height(); }
Vec2 UIRectExtensions2::GetSize(const RectTransform& rect) { return rect.Size(); }

// Example: going from width 100 to 140 with pivot x 0.25 gives a change of 40; the left offset
// moves by -10 and the right one by +30.
void UIRectExtensions2::SetSize(RectTransform& rect, const Vec2& size) {
  // Change and pivot are read before the first offset is written, because the size follows from
  // the offsets.
  const Vec2 change = size - rect.Size();
  const Vec2 pivot = rect.Pivot();
  rect.SetOffsetMin(rect.OffsetMin() - change * pivot);
  rect.SetOffsetMax(rect.OffsetMax() + change * (Vec2(1.0f) - pivot));
}

// The height is passed back unchanged, so its change is 0 and the vertical offsets keep their
// values.
void UIRectExtensions2::SetWidth(RectTransform& rect, float width) { SetSize(rect, {width, rect.Height()}); }
void UIRectExtensions2::SetHeight(RectTransform& rect, float height) { SetSize(rect, {rect.Width(), height}); }

// The pivot lies pivot × size right of and above this corner: with size 100 by 40 and a central
// pivot, a corner at (10, 20) puts the pivot at (60, 40).
void UIRectExtensions2::SetBottomLeftPosition(RectTransform& rect, const Vec2& position) {
  PlaceLocally(rect, {position.x + rect.Pivot().x * rect.Width(), position.y + rect.Pivot().y * rect.Height()});
}

// The top edge is (1 - pivot.y) × height above the pivot, hence the minus: the same rectangle and
// corner point give (60, 0).
void UIRectExtensions2::SetTopLeftPosition(RectTransform& rect, const Vec2& position) {
  PlaceLocally(rect, {position.x + rect.Pivot().x * rect.Width(), position.y - (1 - rect.Pivot().y) * rect.Height()});
}

// Here x is the mirrored one: the same numbers give (-40, 40).
void UIRectExtensions2::SetBottomRightPosition(RectTransform& rect, const Vec2& position) {
  PlaceLocally(rect, {position.x - (1 - rect.Pivot().x) * rect.Width(), position.y + rect.Pivot().y * rect.Height()});
}

// Both axes are measured back from the far edges: the same numbers give (-40, 0).
void UIRectExtensions2::SetRightTopPosition(RectTransform& rect, const Vec2& position) {
  PlaceLocally(rect,
               {position.x - (1 - rect.Pivot().x) * rect.Width(), position.y - (1 - rect.Pivot().y) * rect.Height()});
}

void UIRectExtensions::SetPivotAndAnchors(RectTransform& rect, const Vec2& value) {
  rect.SetPivot(value);
  rect.SetAnchorMin(value);
  rect.SetAnchorMax(value);
}

// Example: in a parent 200 wide, a lower anchor of 0.5 with an offset of -50 becomes 0.5 - 50 /
// 200 = 0.25, which is the same edge.
void UIRectExtensions::AnchorToCorners(RectTransform* rect) {
  if (rect == nullptr) throw std::invalid_argument("transform");
  if (rect->ParentRectTransform() == nullptr) return;
  const Vec2 parentSize = rect->ParentRect().size;
  // Both anchors are worked out before anything is written, so neither is based on a value already
  // changed.
  const Vec2 lower = rect->AnchorMin() + rect->OffsetMin() / parentSize;
  const Vec2 upper = rect->AnchorMax() + rect->OffsetMax() / parentSize;
  rect->SetAnchorMin(lower);
  rect->SetAnchorMax(upper);
  // The new anchors already contain the offsets; leaving these in place would count them twice.
  rect->SetOffsetMin(Vec2(0.0f));
  rect->SetOffsetMax(Vec2(0.0f));
}

void UIRectExtensions::SetAnchor(RectTransform& rect, AnchorPresets preset, float offsetX, float offsetY) {
  rect.SetAnchoredPosition({offsetX, offsetY});
  if (preset == AnchorPresets::BottomStretch) return;
  const engine::ui::AnchorRange anchors = AnchorsOf(preset);
  rect.SetAnchorMin(anchors.min);
  rect.SetAnchorMax(anchors.max);
}

void UIRectExtensions::SetPivot(RectTransform& rect, PivotPresets preset) { rect.SetPivot(PivotOf(preset)); }

}  // namespace Brenvik::Systems::Utility
