/*
 * Moves the global time scale to a slow value, or back to 1, with a tween. The shorter overloads
 * fill in the configured values and end in the one that takes a duration. Slow motion and reset
 * keep their tween in one handle, so a new request replaces the running one. The fixed step read
 * in OnEnable is the base that slow motion scales and reset restores.
 */
#include "game/feedback/TimeScalingSystem.h"

#include "engine/core/Time.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/core/Enum.h"
#include "engine/tween/Tweens.h"

namespace {

// The cast picks the overload without arguments, and sharing the constant makes OnDisable
// unsubscribe exactly what OnEnable subscribed.
constexpr auto kReset = static_cast<void (TimeScalingSystem::*)()>(&TimeScalingSystem::Reset);

float CurrentScale() { return engine::Time::TimeScale(); }

}  // namespace

void TimeScalingSystem::Describe(engine::TypeBuilder<TimeScalingSystem>& type) {
  type.Field("_slowMotionValue", &TimeScalingSystem::_slowMotionValue)
      .Field("_transitionTime", &TimeScalingSystem::_transitionTime)
      .Field("_onRestart", &TimeScalingSystem::_onRestart)
      .Field("_ease", &TimeScalingSystem::_ease);
  type.Method("SlowMotion", static_cast<void (TimeScalingSystem::*)()>(&TimeScalingSystem::SlowMotion))
      .Method("Reset", kReset);
}

void TimeScalingSystem::OnEnable() {
  // Has to be read while the step has its normal value, as a slowed step read here would become
  // the new base.
  _startFixedDeltaTime = engine::Time::FixedDeltaTime();
  if (_onRestart != nullptr) _onRestart->Subscribe(this, kReset);
}

void TimeScalingSystem::OnDisable() {
  if (_onRestart != nullptr) _onRestart->Unsubscribe(this, kReset);
}

void TimeScalingSystem::SlowMotion(float value, float transitionDuration) {
  _slowMotionTween.Kill();
  _slowMotionTween = engine::Tweens::To<float>(
                         CurrentScale,
                         [this](float scale) {
                           engine::Time::SetTimeScale(scale);
                           // Scaled from the stored base, not from the current step, so repeated
                           // writes do not compound: a base of 0.02 at scale 0.2 gives 0.004.
                           engine::Time::SetFixedDeltaTime(_startFixedDeltaTime * scale);
                         },
                         value, transitionDuration)
                         .SetEase(_ease);
}

void TimeScalingSystem::SlowMotion(float value) { SlowMotion(value, _transitionTime); }

void TimeScalingSystem::SlowMotion() { SlowMotion(_slowMotionValue, _transitionTime); }

void TimeScalingSystem::Reset(float transitionTime) {
  _slowMotionTween.Kill();
  // The fixed step keeps its slowed value until the scale is back at 1.
  _slowMotionTween = engine::Tweens::To<float>(CurrentScale, engine::Time::SetTimeScale, 1.0f, transitionTime)
                         .SetEase(_ease)
                         .OnComplete([this] { engine::Time::SetFixedDeltaTime(_startFixedDeltaTime); });
}

void TimeScalingSystem::Reset() { Reset(_transitionTime); }

IRONCOURSE_TYPE(TimeScalingSystem, engine::SharedAsset);
