#pragma once

#include "engine/ui/PointerHandlers.h"
#include "game/core/SimpleEvent.h"
#include "game/screens/OncePerOpening.h"
#include "game/ui/ImageElement.h"
#include "game/ui/UIState.h"

namespace Brenvik {

// The home page's whole background: a press starts play (GameplayStart, heard by the tank and the
// camera before the gameplay screen is asked for), once per opening of the home page.
class UIHomepageBackground final : public Systems::Core::UIElements::ImageElement,
                                   public engine::ui::IPointerDownHandler {
 public:
  static void Describe(engine::TypeBuilder<UIHomepageBackground>& type);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnScreenOpened() { opening_.Rearm(); }

 private:
  Systems::Core::Events::SimpleEvent* _onGameplayStart = nullptr;
  Systems::UI::UIState* _mainGameplay = nullptr;
  OncePerOpening opening_;
};

}  // namespace Brenvik
