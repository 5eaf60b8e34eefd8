/*
 * Declares a button whose click leads to one UI state, held by plain pointer and null until it is
 * filled in.
 */
#pragma once

#include "game/ui/ButtonElement.h"
#include "game/ui/UIState.h"

namespace Brenvik {

// Opens the settings screen.
class UISettingsButton final : public Systems::Core::UIElements::ButtonElement {
 public:
  static void Describe(engine::TypeBuilder<UISettingsButton>& type);

  void OnButtonClick() override;

 private:
  Systems::UI::UIState* _settings = nullptr;
};

}  // namespace Brenvik
