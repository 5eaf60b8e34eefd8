#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/core/Event.h"

namespace Brenvik {

// Raises its channel with its fixed value when a collider whose scene object has the tag `_tag`
// enters its trigger volume.
class BoolEventTrigger : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BoolEventTrigger>& type);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  std::string _tag;
  bool _value = false;
  Systems::Core::Events::BoolEvent* _event = nullptr;
};

}  // namespace Brenvik
