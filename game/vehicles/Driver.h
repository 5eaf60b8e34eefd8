#pragma once

#include "engine/assets/Template.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"

namespace Brenvik {

// The driver of a car. Killed (by the car blowing up, or by the player's missile touching it), it
// is replaced by its dead body on the next frame; it dies once.
class Driver final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Driver>& type);

  void OnCollisionEnter(const engine::Collision& collision) override;

  void Die();
  bool IsDead() const { return dead_; }

 private:
  void BecomeRagdoll();

  const engine::Template* _ragdoll = nullptr;

  // A blast over a car with two colliders, or the missile and the car together, kill it twice in
  // one frame; it leaves one body.
  bool dead_ = false;
};

}  // namespace Brenvik
