/*
 * Turns each click heard by the base class into one Invoke of its event; without an event, clicks
 * do nothing.
 */
#include "game/ui/ButtonEventTrigger.h"

#include "engine/assets/AssetCodecs.h"

void ButtonEventTrigger::Describe(engine::TypeBuilder<ButtonEventTrigger>& type) {
  type.RequiredField("_event", &ButtonEventTrigger::_event);
}

void ButtonEventTrigger::OnButtonClick() {
  if (_event != nullptr) _event->Invoke();
}

IRONCOURSE_TYPE(ButtonEventTrigger, Brenvik::Systems::Core::UIElements::ButtonElement);
