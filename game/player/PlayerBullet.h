#pragma once

#include "engine/assets/Template.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/scene/TagsAndLayers.h"

namespace Brenvik {

// A machine-gun bullet: it flies `_distance` along its forward in `_duration` seconds and is gone,
// and deals one hit, to the first thing its look-ahead ray (5 units) or its body meets: an
// explosive object takes the hit, else a soldier does, and an enemy projectile is shot down.
// Whatever is tagged "Player" (the tank) is passed through. A bullet that has hit flies on to
// the end of its path.
class PlayerBullet final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerBullet>& type);

  void LateUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Called once by the gun, right after the bullet is made.
  void Move();
  bool Spent() const { return _destroyed; }

 private:
  void Collide(engine::Transform& other);

  float _duration = 0.0f;
  float _distance = 0.0f;
  const engine::Template* _particleSystem = nullptr;
  // What the look-ahead ray passes through.
  engine::LayerMask _layerMask;

  bool _destroyed = false;
};

}  // namespace Brenvik
