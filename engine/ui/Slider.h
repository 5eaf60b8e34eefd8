#pragma once

#include "engine/assets/ListenerList.h"
#include "engine/core/Enum.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
IRONCOURSE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

// A value between `minValue` and `maxValue` (whole numbers only with `wholeNumbers`), shown by the
// fill rectangle (stretched from the start to the value along the direction) and the handle
// rectangle (anchored at the value). A press jumps the value to the pointer, unless it is on the
// handle, which is then dragged from where it was taken; dragging starts with the first move.
// The value-changed listeners hear a new value only when it really changes; SetValueWithoutNotify
// changes it silently. Subclasses extend the pointer hooks (OnPointerDown, OnPointerUp, OnDrag).
//
// Data: {"type": "Slider", "fillRect": "Fill Area/Fill", "handleRect": "Handle Area/Handle",
//        "direction": "LeftToRight", "minValue": 0, "maxValue": 1, "wholeNumbers": false,
//        "value": 0.3, "onValueChanged": [{"object": "Canvas/Ring:Image", "method": "SetFillAmount"}]}
class Slider : public Selectable, public IDragHandler {
 public:
  ListenerList<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction from the minimum to the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);
  float MinValue() const { return minValue_; }
  void SetMinValue(float value);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection direction);
  RectTransform* FillRect() const;
  void SetFillRect(RectTransform* fill);
  RectTransform* HandleRect() const;
  void SetHandleRect(RectTransform* handle);

  void OnEnable() override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  bool DragsAtOnce() const override { return true; }

  static void Describe(TypeBuilder<Slider>& type);

 private:
  void Set(float value, bool notify);
  float Clamped(float value) const;
  int Axis() const;
  bool Reversed() const;
  // The rectangle a drag is measured in: the handle's parent, or else the fill's.
  RectTransform* DragArea() const;
  void DragTo(const Vec2& screenPoint);
  void UpdateVisuals();

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  // Where the handle was taken, from its pivot.
  Vec2 grabOffset_{0.0f};
};

}  // namespace engine::ui
