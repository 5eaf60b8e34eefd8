#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Positive.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Brenvik {

// A projectile that flies as an object: its rigid body moves in a straight line at
// `_distance` / `_speed` units a second, to a point or `_distance` ahead, and the projectile is
// gone when the flight ends. On contact it explodes what it touched (one hit), leaves its impact
// effect there and disappears. `_distance` is a required positive setting (checked while the
// data loads).
class Missile : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Missile>& type);

  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  // Flies to a world point.
  virtual void Move(const engine::Vec3& target);
  // Flies `_distance` straight ahead in exactly `_speed` seconds.
  void Move();

  const engine::Tween& Flight() const { return _move; }

 protected:
  // On contact with another collider.
  virtual void OnContact(const engine::Collision& collision);
  // The flight has reached its end point; the base destroys the projectile.
  virtual void Arrive();
  // The impact effect at `point` with the projectile's rotation, under `parent` (or under the
  // level parent when `parent` is on its way out, so the effect is not lost with it).
  void MakeImpactEffect(const engine::Vec3& point, engine::SceneObject& parent) const;

  const engine::Template* _particleSystem = nullptr;

 private:
  void FlyTo(const engine::Vec3& target, float duration);

  float _speed = 0.0f;
  engine::Positive<float> _distance;
  engine::Tween _move;
};

}  // namespace Brenvik
