#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The victory: at LevelComplete the crew figure `_mesh` shows again (a zoom hides it), the tank
// takes its final scale, and after `_startDelay` it hops by `_levelCompleteJump`, turns 45° and
// the crew celebrates ("levelComplete"); `_levelEndDelay` later the level ends won. One victory
// per tank: a second LevelComplete does not end the level again.
class PlayerEndAnimation final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerEndAnimation>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnLevelComplete();
  void HideSoldier();

 private:
  void Listen(bool join);
  void Celebrate();

  engine::Ref<engine::SceneObject> _mesh;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _onZoomIn = nullptr;
  Systems::Core::Events::BoolEvent* _onLevelEnd = nullptr;
  float _startDelay = 0.0f;
  float _levelEndDelay = 0.0f;
  float _animationDuration = 0.0f;
  float _jumpDelay = 0.0f;
  engine::Vec3 _levelCompleteJump{0.0f};
  engine::Vec3 _finalScale{1.0f};

  engine::Ref<engine::Animator> animator_;
  bool won_ = false;
};

}  // namespace Brenvik
