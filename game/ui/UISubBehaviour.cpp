/*
 * Shows or hides part of a screen on the orders of its sub-states. Enabling registers it with
 * those sub-states, which then call ActivateContent or DeactivateContent; disabling withdraws it,
 * so no further orders arrive.
 */
#include "game/ui/UISubBehaviour.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "game/ui/UISubState.h"

namespace Brenvik::Systems::UI {

void UISubBehaviour::Describe(engine::TypeBuilder<UISubBehaviour>& type) {
  type.Field("content", &UISubBehaviour::content)
      .Field("activeSubStates", &UISubBehaviour::activeSubStates)
      .Method("ActivateContent", &UISubBehaviour::ActivateContent)
      .Method("DeactivateContent", &UISubBehaviour::DeactivateContent);
}

void UISubBehaviour::OnEnable() {
  for (UISubState* subState : activeSubStates) {
    if (subState != nullptr) subState->Register(this);
  }
}

void UISubBehaviour::OnDisable() {
  for (UISubState* subState : activeSubStates) {
    if (subState != nullptr) subState->UnRegister(this);
  }
}

// Does not check isOpen, so a repeated announcement calls OnOpened again. Missing content skips
// the showing, but the flag still changes.
void UISubBehaviour::ActivateContent() {
  if (engine::SceneObject* shown = content.Get()) shown->SetActive(true);
  OnOpened();
}

void UISubBehaviour::DeactivateContent() {
  if (engine::SceneObject* shown = content.Get()) shown->SetActive(false);
  OnClosed();
}

void UISubBehaviour::OnOpened() { isOpen = true; }

void UISubBehaviour::OnClosed() { isOpen = false; }

IRONCOURSE_TYPE(UISubBehaviour, engine::Component);

}  // namespace Brenvik::Systems::UI
