#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// Raises its channel when a collider whose scene object has the tag `_tag` enters its trigger volume.
class SimpleEventTrigger : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SimpleEventTrigger>& type);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::string _tag;
  Systems::Core::Events::SimpleEvent* _event = nullptr;
};

}  // namespace Brenvik
