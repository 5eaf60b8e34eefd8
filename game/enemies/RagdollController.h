#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"

namespace Brenvik {

// A dead soldier's body of jointed rigid bodies. It comes without gravity, takes the throw, floats
// for `_gravityDelay` seconds and then falls; once the tank ("Player") has touched it, its
// colliders go off 0.2 s later so the tank is never held up by a body (which then sinks through
// the ground). The body stays until the level goes.
class RagdollController : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RagdollController>& type);

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // A push of `force` away from `pos` on the spine, falling off to nothing at `radius`, as a
  // force over the next physics step; the joints carry it to the rest of the body.
  void Throw(const engine::Vec3& pos, float force, float radius);
  // Collects every rigid body and collider of the body, the root's included (for authoring; the
  // game never calls it while it runs).
  void GetReferences();

  bool Exploded() const { return _exploded; }

 private:
  engine::Routine SwitchGravityOn();
  engine::Routine SwitchCollidersOff();

  engine::Ref<engine::Rigidbody> _spine;
  float _gravityDelay = 0.0f;
  std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  bool _exploded = false;
};

}  // namespace Brenvik
