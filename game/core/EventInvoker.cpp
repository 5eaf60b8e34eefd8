/*
 * Exposes InvokeEvent to data by name and passes each call on to one channel without arguments, or
 * does nothing when the channel is unset.
 */
#include "game/core/EventInvoker.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void EventInvoker::Describe(engine::TypeBuilder<EventInvoker>& type) {
  type.RequiredField("_event", &EventInvoker::_event).Method("InvokeEvent", &EventInvoker::InvokeEvent);
}

void EventInvoker::InvokeEvent() {
  if (_event != nullptr) _event->Invoke();
}

IRONCOURSE_TYPE(EventInvoker, engine::Component);

}  // namespace Brenvik
