#pragma once

#include <vector>

#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Soldier.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// A boss's vehicle: it drives in along the finish platform's waypoints with its tracks scrolling,
// and on arrival tells `onComplete`, wakes what it carries (the parts) and sets its guards
// shooting. It is armoured through the whole fight: hits, blasts and touches do nothing to it
// until the boss is defeated (`Defeat`), which alone blows it up. Shot apart early it would take
// its parts and its commander along unannounced, and the level would never complete.
class BossEnemyMove final : public ExplosiveObject {
 public:
  static void Describe(engine::TypeBuilder<BossEnemyMove>& type);

  void OnDestroy() override;

  void Activate(engine::Transform& target) { Move(target); }
  void Move(engine::Transform* target);
  void Move(engine::Transform& target) { Move(&target); }
  void SetWaypoints(std::vector<engine::Ref<engine::Transform>> waypoints) { _waypoints = std::move(waypoints); }

  // The boss is beaten: the shake and the explosion, at `position`.
  void Defeat(const engine::Vec3& position);

  void Explode(const engine::Vec3& hit) override;
  void ExplodeImmediate(float power) override;

  bool Arrived() const { return arrived_; }

  // Told when the drive ends.
  engine::Multicast<> onComplete;

 protected:
  void OnContact(const engine::Collision& collision) override;

 private:
  void Arrive(const engine::Ref<engine::Transform>& target);

  std::vector<engine::Ref<Soldier>> _soldiers;
  engine::Ref<engine::SceneObject> _vehicle;
  engine::Material* _tiresMaterial = nullptr;
  float _duration = 0.0f;
  engine::Ease _ease = engine::Ease::Linear;
  float _lookAtDuration = 0.0f;
  float _tiresRotationSpeed = 0.0f;

  engine::Tween _moveTween;
  std::vector<engine::Ref<engine::Transform>> _waypoints;
  bool defeated_ = false;
  bool arrived_ = false;
};

}  // namespace Brenvik
