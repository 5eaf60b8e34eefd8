#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "game/level/IStartable.h"

namespace Brenvik {

// Something the tank shoves ahead of it: once woken, every physics step while the tank ("Player")
// is inside its trigger volume and nearer than `_minDistance`, it moves along the tank's forward
// at `_speed`. The first contact with anything at all blocks it for good, so it must not rest
// on the ground by a contact (a kinematic body, or no body touching anything).
class EnemyMove final : public engine::Component, public IStartable {
 public:
  static void Describe(engine::TypeBuilder<EnemyMove>& type);

  void OnTriggerStay(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  void Activate() override { _start = true; }
  void StopMove() { _isBlocked = true; }

  bool IsBlocked() const { return _isBlocked; }

 private:
  float _minDistance = 0.0f;
  float _speed = 0.0f;

  bool _start = false;
  bool _isBlocked = false;
};

}  // namespace Brenvik
