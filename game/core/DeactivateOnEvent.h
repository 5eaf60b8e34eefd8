#pragma once

#include "game/core/ActivationOnEvent.h"

namespace Brenvik {

// Deactivates `_content` on every raise of `_event`.
class DeactivateOnEvent final : public ActivationOnEvent {
 public:
  DeactivateOnEvent() : ActivationOnEvent(false) {}
};

}  // namespace Brenvik
