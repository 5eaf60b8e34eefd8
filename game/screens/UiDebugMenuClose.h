#pragma once

#include "game/ui/ButtonElement.h"
#include "game/ui/UISystem.h"

namespace Brenvik {

// Closes a debug menu by reopening the state that was current before it.
class UiDebugMenuClose final : public Systems::Core::UIElements::ButtonElement {
 public:
  static void Describe(engine::TypeBuilder<UiDebugMenuClose>& type);

  void OnButtonClick() override;

 private:
  Systems::UI::UISystem* _uiSystem = nullptr;
};

}  // namespace Brenvik
