#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The crew member raises a hand ("HandRise") whenever a platform is cleared.
class PlayerAnimation final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerAnimation>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPlatformClear();

 private:
  Systems::Core::Events::SimpleEvent* _onPlatformClear = nullptr;

  engine::Ref<engine::Animator> animator_;
};

}  // namespace Brenvik
