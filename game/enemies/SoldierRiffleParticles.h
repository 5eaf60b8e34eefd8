#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/level/IStartable.h"

namespace Brenvik {

// An effect that starts when its soldier starts shooting (the soldier wakes the startable
// components of its object): smoke from a hot barrel, a lit rag.
class SoldierRiffleParticles final : public engine::Component, public IStartable {
 public:
  static void Describe(engine::TypeBuilder<SoldierRiffleParticles>& type);

  void Activate() override;

 private:
  engine::Ref<engine::ParticleSystem> _particle;
};

}  // namespace Brenvik
