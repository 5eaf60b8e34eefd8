#pragma once

#include "game/ui/ButtonElement.h"
#include "game/ui/UIState.h"

namespace Brenvik {

// Closes the settings screen by going back to the home page.
class UISettingCloseButton final : public Systems::Core::UIElements::ButtonElement {
 public:
  static void Describe(engine::TypeBuilder<UISettingCloseButton>& type);

  void OnButtonClick() override;

 private:
  Systems::UI::UIState* _homepage = nullptr;
};

}  // namespace Brenvik
