#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

// Drives an enemy tank along its path to its firing position when its platform wakes it, then
// wakes what it carries (the tank's attack, its turrets). Without waypoints or without its body
// it stays where it is and wakes nothing.
class TankMove final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<TankMove>& type);

  void OnDestroy() override;

  void Activate(engine::Transform& target) override;
  void Move(engine::Transform& target);

 private:
  void OnComplete(const engine::Ref<engine::Transform>& target);

  engine::Ref<engine::SceneObject> _vehicle;
  std::vector<engine::Ref<engine::Transform>> _waypoints;
  float _duration = 0.0f;
  engine::Ease _ease = engine::Ease::Linear;
  float _lookAtDuration = 0.0f;

  engine::Tween _moveTween;
  engine::Tween _rotateTween;
};

}  // namespace Brenvik
