#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/SoldierDie.h"
#include "game/services/audio/AudioData.h"
#include "game/vehicles/CarMove.h"
#include "game/vehicles/Driver.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// A car's damage: it catches fire on the hit that finds five left, and the hit that destroys it
// stops it, shakes the camera and kills its passengers and its driver. The tank's touch and any
// missile blast destroy it outright. It goes once, however many of its colliders a blast reaches.
class CarController final : public ExplosiveObject {
 public:
  static void Describe(engine::TypeBuilder<CarController>& type);

  void Awake() override;

  void Explode(const engine::Vec3& hit) override;
  void ExplodeImmediate(float power) override;

 protected:
  void OnContact(const engine::Collision& collision) override;

 private:
  void Wreck(const engine::Vec3& hit);

  std::vector<engine::Ref<SoldierDie>> _soldiers;
  engine::Ref<Driver> _driver;
  engine::Ref<engine::ParticleSystem> _fireParticles;
  Systems::Audio::AudioData* _metalHit = nullptr;

  engine::Ref<EnemyMove> _enemyMove;
  engine::Ref<CarMove> _waypointsMove;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
};

}  // namespace Brenvik
