/*
 * Passes a pointer click on to the listeners, unless the button is inactive, disabled or not
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

IRONCOURSE_TYPE(Button, Selectable);

void Button::OnPointerClick(const PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::Describe(TypeBuilder<Button>& type) { type.Field("onClick", &Button::onClick); }

}  // namespace engine::ui
