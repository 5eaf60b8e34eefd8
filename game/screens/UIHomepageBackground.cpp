/*
 * Starts play from a pointer press: the gate in opening_ lets one press through until
 * OnScreenOpened rearms it, then the event is raised and the gameplay screen activated.
 */
#include "game/screens/UIHomepageBackground.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UIHomepageBackground::Describe(engine::TypeBuilder<UIHomepageBackground>& type) {
  type.RequiredField("_onGameplayStart", &UIHomepageBackground::_onGameplayStart)
      .RequiredField("_mainGameplay", &UIHomepageBackground::_mainGameplay);
}

void UIHomepageBackground::OnEnable() { opening_.Join(*this); }

void UIHomepageBackground::OnDisable() { opening_.Leave(*this); }

void UIHomepageBackground::OnPointerDown(const engine::ui::PointerEventData&) {
  if (!opening_.TryUse()) return;
  // Raised before the screen change, so listeners called by Invoke run ahead of Activate.
  if (_onGameplayStart != nullptr) _onGameplayStart->Invoke();
  if (_mainGameplay != nullptr) _mainGameplay->Activate();
}

IRONCOURSE_TYPE(UIHomepageBackground, Systems::Core::UIElements::ImageElement);

}  // namespace Brenvik
