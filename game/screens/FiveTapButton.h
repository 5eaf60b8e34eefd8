#pragma once

#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/ui/ButtonElement.h"

namespace Brenvik {

// A hidden button that acts on five taps, each within 2 s of the one before; a longer pause
// starts the count again. The time since the last tap runs on game time, counted frame by frame
// by a routine tied to the button's object.
class FiveTapButton : public Systems::Core::UIElements::ButtonElement {
 public:
  static constexpr int kTaps = 5;
  static constexpr float kMaxPause = 2.0f;

  void Awake() override;
  void OnButtonClick() override;

  int Counter() const { return _counter; }

 protected:
  virtual void OnFiveTaps() = 0;

 private:
  engine::Routine Timing();

  int _counter = 0;
  float _currentTime = 0.0f;
  engine::RoutineHandle _timer;
};

}  // namespace Brenvik
