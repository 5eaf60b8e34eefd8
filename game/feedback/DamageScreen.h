#pragma once

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The red screen of a tank hit: the overlay material's "_ColorB" alpha pulses between
// `_minMaxIntensity.x` and x + y (out of 255) for `_duration` seconds, then fades to 0 over
// 0.2 s. A hit during a pulse changes nothing; a hit during the fade starts a new pulse.
class DamageScreen : public engine::Component {
 public:
  static constexpr float oneOver255 = 0.003921569f;

  static void Describe(engine::TypeBuilder<DamageScreen>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Begin();
  void End();

 private:
  engine::Routine DoEffect();
  float PulseAlpha(float phase) const;

  Systems::Core::Events::SimpleEvent* _onTankHit = nullptr;
  engine::Vec2Int _minMaxIntensity{0, 0};
  float _speed = 1.0f;
  float _duration = 0.0f;
  engine::Material* _mat = nullptr;
  int _colorB = 0;
  engine::RoutineHandle _effect;
  engine::RoutineHandle _end;
};

}  // namespace Brenvik
