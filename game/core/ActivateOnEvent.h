#pragma once

#include "game/core/ActivationOnEvent.h"

namespace Brenvik {

// Activates `_content` on every raise of `_event`.
class ActivateOnEvent final : public ActivationOnEvent {
 public:
  ActivateOnEvent() : ActivationOnEvent(true) {}
};

}  // namespace Brenvik
