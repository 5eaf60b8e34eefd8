#pragma once

#include "engine/scene/Component.h"

namespace Brenvik::Systems::UI {

// A component below a screen that hears the screen open (Activated) and close (Deactivated).
class UIBehaviour_Component : public engine::Component {
 public:
  virtual void Activated() {}
  virtual void Deactivated() {}
};

}  // namespace Brenvik::Systems::UI
