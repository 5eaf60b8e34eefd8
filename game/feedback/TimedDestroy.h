#pragma once

#include "engine/scene/Component.h"

namespace Brenvik {

// Removes its scene object `_lifetime` seconds (game time) after it is created: how effects and
// debris clear themselves away.
class TimedDestroy : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TimedDestroy>& type);

  void Awake() override;

 private:
  float _lifetime = 0.0f;
};

}  // namespace Brenvik
