#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/enemies/SoldierDie.h"

namespace Brenvik {

// Pieces of a soldier's kit (a helmet, a pack) that fall off on the `_hitsToDrop`-th hit and only
// then: each item's box collider turns solid, its rigid body takes its weight, and it is knocked
// upwards.
class SoldierHitHandler final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SoldierHitHandler>& type);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnHit();
  void Drop();

  std::vector<engine::Ref<engine::SceneObject>> _items;
  int _hitsToDrop = 0;

  engine::Ref<SoldierDie> soldierDie_;
};

}  // namespace Brenvik
