#pragma once

#include "engine/scene/Component.h"
#include "game/feedback/TimeScalingSystem.h"

// Lets wiring in data (listener lists, animation events) start and end slow motion.
class TimeScalingInvoker : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TimeScalingInvoker>& type);

  // Scale 0.2 at once.
  void SlowMotion();
  // Scale 1 at once.
  void Reset();

 private:
  TimeScalingSystem* _timeScalingSystem = nullptr;
};
