// The trigger volumes that raise channels.

#include "engine/assets/AssetCodecs.h"
#include "engine/physics/Collider.h"
#include "game/core/BoolEventTrigger.h"
#include "game/core/SimpleEventTrigger.h"

namespace Brenvik {

void SimpleEventTrigger::Describe(engine::TypeBuilder<SimpleEventTrigger>& type) {
  type.RequiredField("_tag", &SimpleEventTrigger::_tag).RequiredField("_event", &SimpleEventTrigger::_event);
}

// Nothing is remembered between calls: two matching colliders entering raise the channel twice,
// and one that leaves and comes back raises it again.
void SimpleEventTrigger::OnTriggerEnter(engine::Collider& other) {
  if (_event != nullptr && other.CompareTag(_tag)) _event->Invoke();
}

void BoolEventTrigger::Describe(engine::TypeBuilder<BoolEventTrigger>& type) {
  type.RequiredField("_tag", &BoolEventTrigger::_tag)
      .Field("_value", &BoolEventTrigger::_value)
      .RequiredField("_event", &BoolEventTrigger::_event);
}

// The same filter as in SimpleEventTrigger. The collider decides only whether the channel is
// raised; the value passed is the trigger's own `_value`, whatever entered.
void BoolEventTrigger::OnTriggerEnter(engine::Collider& other) {
  if (_event != nullptr && other.CompareTag(_tag)) _event->Invoke(_value);
}

IRONCOURSE_TYPE(SimpleEventTrigger, engine::Component);
IRONCOURSE_TYPE(BoolEventTrigger, engine::Component);

}  // namespace Brenvik
