#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "game/ui/SliderElement.h"

namespace Brenvik::Systems::Core::UIElements {

// A two-position switch drawn as a slider holding 0 (off) or 1 (on). A press anywhere on it flips
// it at once (on press, not release); the slider's value-changed notification then reaches
// OnTurnOn or OnTurnOff, which colour the background. The toggle takes the slider's presses over
// when it wakes up (the slider stops jumping to the pointer and shows no tint of its own), so a
// press flips it wherever it lands; canvas groups that make the UI unusable still stop it.
class BetterToggle : public SliderElement, public engine::ui::IPointerDownHandler {
 public:
  static void Describe(engine::TypeBuilder<BetterToggle>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;

  // The nearest whole number of `value` (halves to the even one): non-zero turns on.
  virtual void OnValueChanged(float value);
  virtual void OnTurnOn();
  virtual void OnTurnOff();

 protected:
  engine::Ref<engine::ui::Image> background;
  engine::Color activeColor = engine::Color::White();
  engine::Color inactiveColor = engine::Color::White();

 private:
  static bool IsOn(float value);
  void Paint(const engine::Color& color);
};

}  // namespace Brenvik::Systems::Core::UIElements
