#pragma once

#include "engine/scene/Component.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

// Turns the hovering helicopter to face the tank in 0.5 s; the turn ends with the tank.
class HelicopterLookAt final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<HelicopterLookAt>& type);

  void Activate(engine::Transform& target) override;
};

}  // namespace Brenvik
