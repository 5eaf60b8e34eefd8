#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/UIBehaviour_Component.h"

namespace Brenvik {

// The burst of coins on the win screen: each opening plays the coin effect from its start with
// `forceField` off, and switches `forceField` on again a second later.
class CurrencyAnimation final : public Systems::UI::UIBehaviour_Component {
 public:
  static constexpr float kForceFieldDelay = 1.0f;

  static void Describe(engine::TypeBuilder<CurrencyAnimation>& type);

  void Activated() override;

 private:
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::SceneObject> forceField;
};

}  // namespace Brenvik
