/*
 * Sets the active state of a content object when an event is raised. The subclasses differ only in
 * the flag they pass to the constructor, so Switch serves both.
 */
#include "game/core/ActivationOnEvent.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "game/core/ActivateOnEvent.h"
#include "game/core/DeactivateOnEvent.h"

namespace Brenvik {

void ActivationOnEvent::Describe(engine::TypeBuilder<ActivationOnEvent>& type) {
  type.RequiredField("_event", &ActivationOnEvent::_event).RequiredField("_content", &ActivationOnEvent::_content);
}

void ActivationOnEvent::OnEnable() {
  if (_event != nullptr) _event->Subscribe(this, &ActivationOnEvent::Switch);
}

void ActivationOnEvent::OnDisable() {
  if (_event != nullptr) _event->Unsubscribe(this, &ActivationOnEvent::Switch);
}

void ActivationOnEvent::Switch() {
  if (_content) _content->SetActive(activates_);
}

IRONCOURSE_TYPE(ActivationOnEvent, engine::Component);
// ActivateOnEvent has its whole body in a header, so its type is registered here beside its base.
IRONCOURSE_TYPE(ActivateOnEvent, ActivationOnEvent);
IRONCOURSE_TYPE(DeactivateOnEvent, ActivationOnEvent);

}  // namespace Brenvik
