#pragma once

#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// Raises its channel when something wired in data (a button, an animation event) calls InvokeEvent.
class EventInvoker : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<EventInvoker>& type);

  void InvokeEvent();

 private:
  Systems::Core::Events::SimpleEvent* _event = nullptr;
};

}  // namespace Brenvik
