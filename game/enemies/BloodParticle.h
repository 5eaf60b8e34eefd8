#pragma once

#include "engine/scene/Component.h"
#include "game/core/Variables.h"

namespace Brenvik {

// On a blood effect: with blood switched off in the settings the effect removes itself each time
// it is enabled, before it is ever drawn. Switching blood on again affects effects made afterwards.
class BloodParticle : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BloodParticle>& type);

  void OnEnable() override;

 private:
  Systems::Core::ReactiveVariables::BoolVariable* _isBloodActivated = nullptr;
};

}  // namespace Brenvik
