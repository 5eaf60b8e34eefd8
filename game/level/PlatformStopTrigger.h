#pragma once

#include "engine/core/Multicast.h"
#include "engine/scene/Component.h"

namespace Brenvik {

// The trigger volume where a platform notices the tank: the first collider tagged "Player" that
// enters it runs `onTrigger` with that collider's transform. It fires once in its life.
class PlatformStopTrigger final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  bool Triggered() const { return _triggered; }

  // Set by the platform (replacing what was there); a boss finish adds its own step after it.
  engine::Multicast<engine::Transform&> onTrigger;

 private:
  bool _triggered = false;
};

}  // namespace Brenvik
