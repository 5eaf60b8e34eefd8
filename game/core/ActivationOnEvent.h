#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// Switches its content on or off at every raise of its channel, while enabled
// (ActivateOnEvent and DeactivateOnEvent).
class ActivationOnEvent : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ActivationOnEvent>& type);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit ActivationOnEvent(bool activates) : activates_(activates) {}

 private:
  void Switch();

  Systems::Core::Events::SimpleEvent* _event = nullptr;
  engine::Ref<engine::SceneObject> _content;
  bool activates_;
};

}  // namespace Brenvik
