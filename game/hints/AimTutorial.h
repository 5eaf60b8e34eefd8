#pragma once

#include "engine/core/Ref.h"
#include "game/core/SimpleEvent.h"
#include "game/hints/TutorialSystem.h"

namespace Brenvik {

// Teaches aiming: armed once by `_subscribeEvent`, it shows the tap hint (pulsing without end)
// when its step starts, and removes it when the step ends or the platform is cleared, whichever
// comes first.
class AimTutorial final : public TutorialSystem {
 public:
  static void Describe(engine::TypeBuilder<AimTutorial>& type);

  void OnEnable() override;
  void OnDisable() override;

  void Activate();
  void OnStart();
  void OnEnd();

  // The hint on screen, or empty.
  engine::SceneObject* Hint() const { return _tTap.Get(); }

 private:
  Systems::Core::Events::SimpleEvent* _subscribeEvent = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformClear = nullptr;
  AnimatedTemplate _tutorialTap;
  engine::Ref<engine::SceneObject> _tTap;
};

}  // namespace Brenvik
