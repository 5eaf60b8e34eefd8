/*
 * Keeps the state of a control and turns it into one tint on its target graphic. The setters and
 * pointer hooks store their change first and then call RefreshTint, which works out the colour
 * afresh from the whole state. The canvas groups above are asked during that call, not remembered.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

IRONCOURSE_TYPE(Selectable, Component);

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  RefreshTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::StateAt(Owner()).interactable; }

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* target = targetGraphic_.Get()) return target;
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  RefreshTint();
}

void Selectable::SetTransition(SelectableTransition transition) {
  transition_ = transition;
  RefreshTint();
}

void Selectable::SetNormalColor(const Color& color) {
  normalColor_ = color;
  RefreshTint();
}

void Selectable::SetPressedColor(const Color& color) {
  pressedColor_ = color;
  RefreshTint();
}

void Selectable::SetDisabledColor(const Color& color) {
  disabledColor_ = color;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* target = TargetGraphic();
  if (target == nullptr || transition_ != SelectableTransition::ColorTint) return;
  // The order of the tests is the priority: a control that is off shows white whatever else holds,
  // and a disabled one hides a press.
  if (!IsActiveAndEnabled()) {
    target->SetTint(Color::White());
  } else if (!IsInteractable()) {
    target->SetTint(disabledColor_);
  } else {
    target->SetTint(IsPressed() ? pressedColor_ : normalColor_);
  }
}

void Selectable::OnEnable() { RefreshTint(); }

void Selectable::OnDisable() {
  // Forgets the press, so that a control switched off while held does not come back pressed.
  pointerDown_ = false;
  pointerInside_ = false;
  RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  pointerDown_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // The pointer still counts as inside, so a second press without leaving shows at once.
  pointerDown_ = false;
  RefreshTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  pointerInside_ = true;
  RefreshTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  // The press is kept: a pointer that slides off while held and comes back shows the pressed
  // colour again.
  pointerInside_ = false;
  RefreshTint();
}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
  // The pointer flags are left out, as they follow from pointer events alone and start out false.
  type.Field("interactable", &Selectable::interactable_)
      .Field("transition", &Selectable::transition_)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Field("normalColor", &Selectable::normalColor_)
      .Field("pressedColor", &Selectable::pressedColor_)
      .Field("disabledColor", &Selectable::disabledColor_)
      .Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine::ui
