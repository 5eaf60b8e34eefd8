#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

// A turret that keeps turning towards its target, upright, a turn a second; it never fires.
class EnemyTurretRotation final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<EnemyTurretRotation>& type);

  void OnDestroy() override;

  void Activate(engine::Transform& target) override;

 private:
  void Aim(const engine::Ref<engine::Transform>& target);

  engine::Tween _lookAt;
};

}  // namespace Brenvik
