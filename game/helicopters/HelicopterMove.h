#pragma once

#include <vector>

#include "engine/assets/ListenerList.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/enemies/Soldier.h"
#include "game/level/IStartableTransform.h"

namespace Brenvik {

// A helicopter's arrival: woken with the tank, it appears 15 units behind and 3 above it, sweeps
// past it along a curve to one side (drawn at random) and turns back to hover in front of it,
// facing it. On arrival it wakes the body's startable components (firing, ropes, facing). The
// soldiers aboard are kept from starting while they ride.
class HelicopterMove final : public engine::Component, public IStartableTransform {
 public:
  static void Describe(engine::TypeBuilder<HelicopterMove>& type);

  void OnDestroy() override;

  void Activate(engine::Transform& target) override;
  void StopMove();

  // Told when the flight starts (the content starts the rotor's sound with it).
  engine::ListenerList<> onFlightStart;

 private:
  void TurnTo(const engine::Ref<engine::Transform>& target);
  void Arrive(const engine::Ref<engine::Transform>& target);

  std::vector<engine::Ref<Soldier>> _soldiers;
  float _distance = 0.0f;
  float _duration = 0.0f;
  float _lookAtDuration = 0.0f;

  engine::Tween _move;
  engine::Tween turn_;
};

}  // namespace Brenvik
