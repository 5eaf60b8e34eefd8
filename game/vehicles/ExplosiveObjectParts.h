#pragma once

#include "engine/scene/Component.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// On the root of a debris template: the pieces lie for `_removeDelay` seconds, or until the
// platform is cleared, whichever comes first; then each one drops through the ground (its
// collider becomes a trigger) and is gone half a second later.
class ExplosiveObjectParts final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ExplosiveObjectParts>& type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPlatformCleared();
  void Clear();

  float _removeDelay = 0.0f;
  Systems::Core::Events::SimpleEvent* _onPlatformCleared = nullptr;

  engine::RoutineHandle _removeDelayed;
};

}  // namespace Brenvik
