#include "game/screens/FiveTapButton.h"

#include "engine/core/LogSink.h"
#include "engine/core/Time.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/core/Log.h"

namespace Brenvik {

// The first tap after more than the pause since the start of the app begins a fresh count.
void FiveTapButton::Awake() { _currentTime = static_cast<float>(engine::Time::RealTime()); }

void FiveTapButton::OnButtonClick() {
  if (_currentTime > kMaxPause) _counter = 0;
  engine::LogSink::Info(Systems::Utility::Log::Text(_currentTime));
  ++_counter;
  _timer.Kill();
  _timer = engine::Scheduler::Start(Timing(), Owner());
  if (_counter < kTaps) return;
  _counter = 0;
  OnFiveTaps();
}

engine::Routine FiveTapButton::Timing() {
  _currentTime = 0.0f;
  while (true) {
    co_await engine::NextFrame();
    _currentTime += engine::Time::DeltaTime();
  }
}

IRONCOURSE_TYPE(FiveTapButton, Systems::Core::UIElements::ButtonElement);

}  // namespace Brenvik
