#include "game/hints/ShootTutorial.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/schedule/Scheduler.h"
#include "game/hints/DestroyShown.h"

namespace Brenvik {
namespace {

constexpr float kHoldPunch = 0.5f;

}  // namespace

void ShootTutorial::Describe(engine::TypeBuilder<ShootTutorial>& type) {
  type.RequiredField("_subscribeEvent", &ShootTutorial::_subscribeEvent)
      .RequiredField("_tutorialStepEnd", &ShootTutorial::_tutorialStepEnd)
      .RequiredField("_tutorialGood", &ShootTutorial::_tutorialGood)
      .RequiredField("_tutorialHold", &ShootTutorial::_tutorialHold)
      .Field("_secondPlatform", &ShootTutorial::_secondPlatform);
}

void ShootTutorial::OnEnable() { _subscribeEvent->Subscribe(this, &ShootTutorial::Activate); }

void ShootTutorial::OnDisable() {
  _tutorialStep.onStart->Unsubscribe(this, &ShootTutorial::OnStart);
  _tutorialStep.onEnd->Unsubscribe(this, &ShootTutorial::OnEnd);
  _subscribeEvent->Unsubscribe(this, &ShootTutorial::Activate);
}

void ShootTutorial::Activate() {
  _tutorialStep.onStart->Subscribe(this, &ShootTutorial::OnStart);
  _tutorialStep.onEnd->Subscribe(this, &ShootTutorial::OnEnd);
  _subscribeEvent->Unsubscribe(this, &ShootTutorial::Activate);
}

// The end is not subscribed again here: it was when the tutorial armed, and a second subscription
// would run it twice (two good feedbacks, two step ends).
void ShootTutorial::OnStart() {
  _tHold = &ShowHint(_tutorialHold, {.scale = engine::Vec3(kHoldPunch), .loops = 1});
  _tutorialStep.onStart->Unsubscribe(this, &ShootTutorial::OnStart);
}

void ShootTutorial::OnEnd() {
  DestroyShown(_tHold);
  _tGood = &ShowHint(_tutorialGood, {.scale = engine::Vec3(kHoldPunch), .loops = 1});
  // Tied to the feedback it removes, not to this component: a level built in between took both
  // already, and a later feedback is not this one's to remove.
  const engine::Ref<engine::SceneObject> shown = _tGood;
  engine::Scheduler::CallDelayed(
      kGoodFeedbackSeconds, [shown] { DestroyShown(shown); }, shown);
  _tutorialStep.onEnd->Unsubscribe(this, &ShootTutorial::OnEnd);
  if (_secondPlatform) _tutorialStepEnd->Invoke();
}

IRONCOURSE_TYPE(ShootTutorial, TutorialSystem);

}  // namespace Brenvik
