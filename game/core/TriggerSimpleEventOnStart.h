#pragma once

#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

// Raises its channel once, before its first frame.
class TriggerSimpleEventOnStart : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TriggerSimpleEventOnStart>& type);

  void Start() override;

 private:
  Brenvik::Systems::Core::Events::SimpleEvent* _event = nullptr;
};
