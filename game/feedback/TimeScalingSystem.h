#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/SimpleEvent.h"

// The one owner of the global time scale and the fixed time step: slow motion moves both down by
// the same factor (so the physics steps per real second stay the same), Reset moves the scale back
// to 1 and restores the step when it arrives. Every call replaces the running transition; the
// transitions run on scaled game time like every tween of the game.
class TimeScalingSystem : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<TimeScalingSystem>& type);

  void SlowMotion(float value, float transitionDuration);
  void SlowMotion(float value);
  void SlowMotion();
  void Reset(float transitionTime);
  void Reset();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float _slowMotionValue = 0.0f;
  float _transitionTime = 0.0f;
  Brenvik::Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  engine::Ease _ease = engine::Ease::Linear;
  float _startFixedDeltaTime = 0.02f;
  engine::Tween _slowMotionTween;
};
