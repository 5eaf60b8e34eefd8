/*
 * Declares a button that leads to one UI state, kept as a plain pointer that stays null until
 * filled in.
 */
#pragma once

#include "game/ui/ButtonElement.h"
#include "game/ui/UIState.h"

namespace Brenvik {

// Opens the debug screen.
class UI_LevelSelectorButton final : public Systems::Core::UIElements::ButtonElement {
 public:
  static void Describe(engine::TypeBuilder<UI_LevelSelectorButton>& type);

  void OnButtonClick() override;

 private:
  Systems::UI::UIState* _debugState = nullptr;
};

}  // namespace Brenvik
