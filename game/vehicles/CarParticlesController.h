#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/level/IStartable.h"

namespace Brenvik {

// Stops the car's driving effects (exhaust, dust) once its passengers start shooting.
class CarParticlesController final : public engine::Component, public IStartable {
 public:
  static void Describe(engine::TypeBuilder<CarParticlesController>& type);

  void Activate() override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};

}  // namespace Brenvik
