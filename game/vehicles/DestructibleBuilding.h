#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace Brenvik {

// A building on a rigid body that the player's missile ("PlayerMissile") knocks over: a touch of
// the missile, or the missile entering its trigger volume, pushes it along the missile's flight.
class DestructibleBuilding final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DestructibleBuilding>& type);

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Push(const engine::Transform& missile);

  engine::Ref<engine::Rigidbody> _rb;
};

}  // namespace Brenvik
