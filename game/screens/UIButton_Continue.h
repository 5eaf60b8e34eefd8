#pragma once

#include "game/core/SimpleEvent.h"
#include "game/screens/OncePerOpening.h"
#include "game/ui/ButtonElement.h"

namespace Brenvik {

// The win screen's button to the next level: raises Continue, once per opening of its screen.
class UIButton_Continue final : public Systems::Core::UIElements::ButtonElement {
 public:
  static void Describe(engine::TypeBuilder<UIButton_Continue>& type);

  void OnEnable() override;
  void OnDisable() override;
  void OnButtonClick() override;
  void OnScreenOpened() { opening_.Rearm(); }

 private:
  Systems::Core::Events::SimpleEvent* _onContinue = nullptr;
  OncePerOpening opening_;
};

}  // namespace Brenvik
