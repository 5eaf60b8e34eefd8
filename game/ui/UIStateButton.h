#pragma once

#include "game/ui/ButtonElement.h"

namespace Brenvik::Systems::UI {

class UIState;

// A button that activates its UI state when clicked, after the base click handler.
class UIStateButton : public Core::UIElements::ButtonElement {
 public:
  static void Describe(engine::TypeBuilder<UIStateButton>& type);

  void OnButtonClick() override;

 private:
  UIState* _state = nullptr;
};

}  // namespace Brenvik::Systems::UI
