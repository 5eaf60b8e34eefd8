/*
 * Turns the buttons written in data into the pop-up's own kind and raises the event with them. The
 * list is built afresh at each call, and a later click comes back here through the captured
 * reference and index.
 */
#include "game/ui/PopupEventInvoker.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Ref.h"
#include "game/ui/PopupEvent.h"

namespace Brenvik::Systems::UI {

void PopupEventInvoker::PopupButton::Describe(engine::TypeBuilder<PopupButton>& type) {
  type.Field("text", &PopupButton::text).Field("onClick", &PopupButton::onClick);
}

void PopupEventInvoker::Describe(engine::TypeBuilder<PopupEventInvoker>& type) {
  type.RequiredField("_event", &PopupEventInvoker::_event)
      .Field("_title", &PopupEventInvoker::_title)
      .Field("_description", &PopupEventInvoker::_description)
      .Field("_buttons", &PopupEventInvoker::_buttons)
      .Method("InvokeEvent", &PopupEventInvoker::InvokeEvent);
}

void PopupEventInvoker::InvokeEvent() {
  if (_event == nullptr) return;
  std::vector<UIBehaviour_Generic::GenericButton> buttons;
  const engine::Ref<PopupEventInvoker> self(this);
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    // The pop-up may outlive this component.
    buttons.emplace_back(_buttons[i].text, [self, i] {
      // The button is looked up by index at the time of the click, so `_buttons` must not shrink
      // while a pop-up can still call back.
      if (self) self->_buttons[i].onClick.Invoke();
    });
  }
  _event->Invoke(_title, _description, std::move(buttons));
}

IRONCOURSE_TYPE(PopupEventInvoker, engine::Component);

}  // namespace Brenvik::Systems::UI
