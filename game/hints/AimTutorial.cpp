/*
 * The tutorial advances by swapping subscriptions: enabling listens for `_subscribeEvent`, which
 * brings in the step's start, its end and the platform clear. The start shows an endlessly looping
 * tap hint, and the end or the clear removes it.
 */
#include "game/hints/AimTutorial.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/tween/Tween.h"
#include "game/hints/DestroyShown.h"

namespace Brenvik {
namespace {

constexpr float kTapPunch = 0.1f;

}  // namespace

void AimTutorial::Describe(engine::TypeBuilder<AimTutorial>& type) {
  type.RequiredField("_subscribeEvent", &AimTutorial::_subscribeEvent)
      .RequiredField("_onPlatformClear", &AimTutorial::_onPlatformClear)
      .RequiredField("_tutorialTap", &AimTutorial::_tutorialTap);
}

void AimTutorial::OnEnable() { _subscribeEvent->Subscribe(this, &AimTutorial::Activate); }

// Disabling can come at any stage, so all four subscriptions are dropped whichever were made.
void AimTutorial::OnDisable() {
  _tutorialStep.onStart->Unsubscribe(this, &AimTutorial::OnStart);
  _tutorialStep.onEnd->Unsubscribe(this, &AimTutorial::OnEnd);
  _onPlatformClear->Unsubscribe(this, &AimTutorial::OnEnd);
  _subscribeEvent->Unsubscribe(this, &AimTutorial::Activate);
}

void AimTutorial::Activate() {
  _tutorialStep.onStart->Subscribe(this, &AimTutorial::OnStart);
  _tutorialStep.onEnd->Subscribe(this, &AimTutorial::OnEnd);
  // Dropped on the first call, so a repeated event does not subscribe the handlers again.
  _subscribeEvent->Unsubscribe(this, &AimTutorial::Activate);
  _onPlatformClear->Subscribe(this, &AimTutorial::OnEnd);
}

void AimTutorial::OnStart() {
  _tTap = &ShowHint(_tutorialTap, {.scale = engine::Vec3(kTapPunch), .loops = engine::Tween::kEndless});
  // Heard once: a second start would show another hint and overwrite `_tTap`, leaving OnEnd no way
  // to reach the first.
  _tutorialStep.onStart->Unsubscribe(this, &AimTutorial::OnStart);
}

void AimTutorial::OnEnd() {
  DestroyShown(_tTap);
  // Still subscribed to the clear, where later clears find no hint.
  _tutorialStep.onEnd->Unsubscribe(this, &AimTutorial::OnEnd);
}

IRONCOURSE_TYPE(AimTutorial, TutorialSystem);

}  // namespace Brenvik
