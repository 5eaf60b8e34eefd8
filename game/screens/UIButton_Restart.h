#pragma once

#include "game/core/SimpleEvent.h"
#include "game/screens/OncePerOpening.h"
#include "game/ui/ButtonElement.h"

namespace Brenvik {

// The fail screen's button that plays the level again: raises Restart, once per opening of its screen.
class UIButton_Restart final : public Systems::Core::UIElements::ButtonElement {
 public:
  static void Describe(engine::TypeBuilder<UIButton_Restart>& type);

  void OnEnable() override;
  void OnDisable() override;
  void OnButtonClick() override;
  void OnScreenOpened() { opening_.Rearm(); }

 private:
  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  OncePerOpening opening_;
};

}  // namespace Brenvik
