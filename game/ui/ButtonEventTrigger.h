#pragma once

#include "game/core/SimpleEvent.h"
#include "game/ui/ButtonElement.h"

// A button that raises its channel on every click.
class ButtonEventTrigger : public Brenvik::Systems::Core::UIElements::ButtonElement {
 public:
  static void Describe(engine::TypeBuilder<ButtonEventTrigger>& type);

  void OnButtonClick() override;

 private:
  Brenvik::Systems::Core::Events::SimpleEvent* _event = nullptr;
};
