#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The crew member jumps into place when gameplay starts: a hop to `_gameplayPosition`, a turn to
// face ahead, and its animator's "levelStart".
class PlayerStartAnimation final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerStartAnimation>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnGameplayStart();

 private:
  engine::Vec3 _gameplayPosition{0.0f};
  float _animationDuration = 0.0f;
  Systems::Core::Events::SimpleEvent* _onGameplayStart = nullptr;

  engine::Ref<engine::Animator> animator_;
};

}  // namespace Brenvik
