#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace Brenvik::Systems::Core::UIElements {

// The base of the game's button components: it hears the clicks of a button (its `_button`, or
// the first button on its object or below it, inactive ones included) while it is enabled, and
// hands each to OnButtonClick. An object without any button is reported once it is enabled.
class ButtonElement : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ButtonElement>& type);

  // Found on first use and kept.
  engine::ui::Button* ThisButton();

  void OnEnable() override;
  void OnDisable() override;
  // Subclasses act on a click; the base does nothing.
  virtual void OnButtonClick() {}

 protected:
  ButtonElement() = default;

 private:
  engine::Ref<engine::ui::Button> _button;
  // The button whose clicks it hears, so the same one is let go when it is disabled.
  engine::Ref<engine::ui::Button> heard_;
};

}  // namespace Brenvik::Systems::Core::UIElements
