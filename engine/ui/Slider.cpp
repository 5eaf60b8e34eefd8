/*
 * Holds a value within a range and mirrors it in the anchors of a fill and a handle rectangle. A
 * press or drag brings a screen point, which DragTo turns into a fraction of the drag area;
 * SetNormalizedValue maps that onto the range, and Set clamps, stores, redraws and then tells the
 * listeners. UpdateVisuals goes the other way, from the value back to anchors, and also runs when
 * the range, direction or parts change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

IRONCOURSE_TYPE(Slider, Selectable);

float Slider::NormalizedValue() const {
  // A range without length has no fraction to speak of; 0 puts the handle at the start of the
  // direction.
  if (Approximately(minValue_, maxValue_)) return 0.0f;
  return InverseLerp(minValue_, maxValue_, value_);
}

// From 10 to 20, a fraction of 0.25 gives 12.5, which Set rounds to 13 with whole numbers.
void Slider::SetNormalizedValue(float fraction) { SetValue(LerpUnclamped(minValue_, maxValue_, Clamp01(fraction))); }

void Slider::SetMinValue(float value) {
  minValue_ = value;
  // Setting the value again clamps it to the new range and notifies if that moved it. The redraw
  // after it is still needed, because Set returns early on an equal value although its fraction
  // has changed: with a maximum of 10, lowering the minimum from 0 to -10 moves a value of 5 from
  // 0.5 to 0.75.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

RectTransform* Slider::FillRect() const { return fillRect_.Get(); }

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_ = fill;
  UpdateVisuals();
}

RectTransform* Slider::HandleRect() const { return handleRect_.Get(); }

void Slider::SetHandleRect(RectTransform* handle) {
  handleRect_ = handle;
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a value read from the data into range without telling the listeners.
  value_ = Clamped(value_);
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(eventData);
  // Without this reset, a press beside the handle would reuse the offset of an earlier grab.
  grabOffset_ = Vec2(0.0f);
  const RectTransform* handle = HandleRect();
  if (handle != nullptr && handle->ContainsScreenPoint(eventData.pressPosition)) {
    // Measured from the handle's pivot, the origin of its own space. Returning without DragTo
    // leaves the value alone until the pointer moves.
    grabOffset_ = handle->ScreenToLocalPoint(eventData.pressPosition).value_or(Vec2(0.0f));
    return;
  }
  DragTo(eventData.position);
}

void Slider::OnDrag(const PointerEventData& eventData) {
  if (IsActiveAndEnabled() && IsInteractable()) DragTo(eventData.position);
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamped(value);
  // Compared after clamping and rounding, so dragging past an end, or from 3 to 3.2 with whole
  // numbers, notifies nobody.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::Clamped(float value) const {
  // std::clamp needs its lower bound first; sorting the two lets a range run backwards, such as 10
  // to 0.
  const float clamped = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  return wholeNumbers_ ? std::round(clamped) : clamped;
}

// An index into Vec2: 0 for x, 1 for y.
int Slider::Axis() const {
  return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

RectTransform* Slider::DragArea() const {
  for (const RectTransform* part : {HandleRect(), FillRect()}) {
    if (part != nullptr && part->ParentRectTransform() != nullptr) return part->ParentRectTransform();
  }
  return nullptr;
}

void Slider::DragTo(const Vec2& screenPoint) {
  const RectTransform* area = DragArea();
  if (area == nullptr) return;
  const std::optional<Vec2> local = area->ScreenToLocalPoint(screenPoint);
  const Rect rect = area->GetRect();
  const int axis = Axis();
  if (!local || rect.size[axis] <= 0.0f) return;
  // In an area from -100 that is 200 long, a pointer at 60 holding the handle 10 past its pivot
  // gives (60 + 100 - 10) / 200 = 0.75, or 0.25 when reversed.
  const float fraction = Clamp01((*local - rect.position - grabOffset_)[axis] / rect.size[axis]);
  SetNormalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float fraction = NormalizedValue();
  const float at = Reversed() ? 1.0f - fraction : fraction;
  if (RectTransform* fill = FillRect()) {
    // The fill spans its whole parent but for one edge: at a fraction of 0.3 its anchors run from
    // 0 to 0.3, or from 0.7 to 1 when reversed.
    Vec2 low(0.0f);
    Vec2 high(1.0f);
    (Reversed() ? low : high)[axis] = at;
    fill->SetLayout(low, high, fill->AnchoredPosition(), fill->SizeDelta());
  }
  if (RectTransform* handle = HandleRect()) {
    Vec2 low = handle->AnchorMin();
    Vec2 high = handle->AnchorMax();
    // Equal anchors along the axis keep the handle's length fixed by its size delta; its anchors
    // across the axis stay as they were.
    low[axis] = at;
    high[axis] = at;
    handle->SetLayout(low, high, handle->AnchoredPosition(), handle->SizeDelta());
  }
}

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("direction", &Slider::direction_)
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

}  // namespace engine::ui
