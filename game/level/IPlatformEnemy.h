#pragma once

#include "engine/assets/ListenerList.h"
#include "engine/scene/Transform.h"

namespace Brenvik {

// An enemy whose death a platform waits for before it clears (the soldier's death component
// implements it). The platform finds it on each object of its `_soldiers`.
class IPlatformEnemy {
 public:
  virtual ~IPlatformEnemy() = default;

  // True from the moment of death, while the enemy's object still waits to be removed.
  virtual bool IsDead() const = 0;
  // Told once, at death, with the enemy's own transform.
  virtual engine::ListenerList<engine::Transform*>& OnDestroyTransform() = 0;
  // Shows the enemy's health bar; the platform calls it on arrival, before `Attack`.
  virtual void ActivateHealthBar() = 0;
  // Sends the enemy at the tank: its waypoint run when it has one, otherwise its shooting; an
  // enemy with neither does nothing.
  virtual void Attack(engine::Transform& tank) = 0;
};

}  // namespace Brenvik
