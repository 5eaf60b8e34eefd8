/*
 * Finds a button when first needed, listens to it from OnEnable to OnDisable, and passes its
 * clicks to the virtual OnButtonClick.
 */
#include "game/ui/ButtonElement.h"

#include "engine/scene/SceneCodecs.h"
#include "game/ui/MissingPart.h"

namespace Brenvik::Systems::Core::UIElements {

void ButtonElement::Describe(engine::TypeBuilder<ButtonElement>& type) {
  type.Field("_button", &ButtonElement::_button);
}

engine::ui::Button* ButtonElement::ThisButton() {
  // A button set in data wins over the search, which is repeated on each call while it finds none.
  if (!_button) _button = GetComponentInChildren<engine::ui::Button>(true);
  return _button.Get();
}

void ButtonElement::OnEnable() {
  engine::ui::Button* button = ThisButton();
  if (button == nullptr) {
    UI::ReportMissingPart(*this, "button");
    return;
  }
  button->onClick.AddListener(engine::Callback<>::Of(this, &ButtonElement::OnButtonClick));
  heard_ = button;
}

void ButtonElement::OnDisable() {
  // Null when enabling found no button, and then there is no listener to take off.
  if (engine::ui::Button* button = heard_.Get()) {
    button->onClick.RemoveListener(engine::Callback<>::Of(this, &ButtonElement::OnButtonClick));
  }
  heard_.Reset();
}

IRONCOURSE_TYPE(ButtonElement, engine::Component);

}  // namespace Brenvik::Systems::Core::UIElements
