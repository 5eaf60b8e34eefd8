#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/vehicles/ExplosiveObject.h"

namespace Brenvik {

// A piece of a structure that goes on its first hit, whatever its count: it shows its prepared
// debris (`_partsObject`, an object already in the scene, kept hidden), tells `onDestroy` and
// removes itself. Several hits within one frame (a blast reaching two of its colliders, the tank
// and a bullet together) break it once.
class TowerPartExplosion final : public ExplosiveObject {
 public:
  static void Describe(engine::TypeBuilder<TowerPartExplosion>& type);

  void Explode(const engine::Vec3& hit) override;

 private:
  engine::Ref<engine::SceneObject> _partsObject;
};

}  // namespace Brenvik
