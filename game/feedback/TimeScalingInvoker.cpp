/*
 * Forwards two methods without arguments, registered by name for data to call, to the time scaling
 * asset, passing a duration of 0 in place of the asset's own transition time.
 */
#include "game/feedback/TimeScalingInvoker.h"

#include "engine/assets/AssetCodecs.h"

void TimeScalingInvoker::Describe(engine::TypeBuilder<TimeScalingInvoker>& type) {
  type.RequiredField("_timeScalingSystem", &TimeScalingInvoker::_timeScalingSystem);
  type.Method("SlowMotion", &TimeScalingInvoker::SlowMotion).Method("Reset", &TimeScalingInvoker::Reset);
}

void TimeScalingInvoker::SlowMotion() {
  if (_timeScalingSystem != nullptr) _timeScalingSystem->SlowMotion(0.2f, 0.0f);
}

void TimeScalingInvoker::Reset() {
  if (_timeScalingSystem != nullptr) _timeScalingSystem->Reset(0.0f);
}

IRONCOURSE_TYPE(TimeScalingInvoker, engine::Component);
