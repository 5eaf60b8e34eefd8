#pragma once

#include "engine/core/Ref.h"
#include "game/core/SimpleEvent.h"
#include "game/hints/TutorialSystem.h"

namespace Brenvik {

// Teaches shooting: armed once by `_subscribeEvent`, it shows the hold hint when its step starts;
// when the step ends it swaps the hint for the good feedback, which goes 1 s later, and the
// instance on the second platform raises `_tutorialStepEnd`. The end runs once.
class ShootTutorial final : public TutorialSystem {
 public:
  static constexpr float kGoodFeedbackSeconds = 1.0f;

  static void Describe(engine::TypeBuilder<ShootTutorial>& type);

  void OnEnable() override;
  void OnDisable() override;

  void Activate();
  void OnStart();
  void OnEnd();

 private:
  Systems::Core::Events::SimpleEvent* _subscribeEvent = nullptr;
  Systems::Core::Events::SimpleEvent* _tutorialStepEnd = nullptr;
  AnimatedTemplate _tutorialGood;
  AnimatedTemplate _tutorialHold;
  bool _secondPlatform = false;
  engine::Ref<engine::SceneObject> _tHold;
  engine::Ref<engine::SceneObject> _tGood;
};

}  // namespace Brenvik
