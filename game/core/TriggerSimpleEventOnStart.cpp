/*
 * Ties the `_event` field to its data entry and invokes that channel from Start; a null channel
 * leaves Start without effect.
 */
#include "game/core/TriggerSimpleEventOnStart.h"

#include "engine/assets/AssetCodecs.h"

void TriggerSimpleEventOnStart::Describe(engine::TypeBuilder<TriggerSimpleEventOnStart>& type) {
  type.RequiredField("_event", &TriggerSimpleEventOnStart::_event);
}

void TriggerSimpleEventOnStart::Start() {
  if (_event != nullptr) _event->Invoke();
}

IRONCOURSE_TYPE(TriggerSimpleEventOnStart, engine::Component);
