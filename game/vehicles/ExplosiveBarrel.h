#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/services/audio/AudioData.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// A barrel that pulses yellow and, on the hit that takes its count from 1 to 0, blasts: it shakes
// the camera, hits every explosive object in `_radius` (which may set off other barrels within the
// same call), pushes every rigid body and kills every soldier there. The tank ("Player") is
// spared. It blasts at most once.
class ExplosiveBarrel final : public ExplosiveObject {
 public:
  static void Describe(engine::TypeBuilder<ExplosiveBarrel>& type);

  void Awake() override;
  void OnEnable() override;

  void Explode(const engine::Vec3& hit) override;

 protected:
  void OnContact(const engine::Collision& collision) override;

 private:
  engine::Routine Pulse();
  void Blast(const engine::Vec3& hit);

  float _radius = 0.0f;
  float _explosionForce = 0.0f;
  Systems::Audio::AudioData* _metalHit = nullptr;

  engine::Ref<engine::MeshRenderer> _mesh;
  bool _canExplode = true;
  engine::RoutineHandle pulse_;
};

}  // namespace Brenvik
