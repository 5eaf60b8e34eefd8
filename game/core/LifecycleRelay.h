#pragma once

#include "game/core/Event.h"
#include "game/core/Singleton.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik::Systems::Core::Events {

// Turns the application's lifecycle into channels: created (AppAwake), before the first frame
// (AppStart), paused and resumed (AppPaused / AppResumed, then AppPause with the flag), quit (AppQuit).
class LifecycleRelay : public Utility::Singleton<LifecycleRelay> {
 public:
  static void Describe(engine::TypeBuilder<LifecycleRelay>& type);

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  BoolEvent* _pauseEvent = nullptr;
  SimpleEvent* _pauseEv = nullptr;
  SimpleEvent* _resumeEv = nullptr;
  SimpleEvent* _quitEvent = nullptr;
  SimpleEvent* _awakeEvent = nullptr;
  SimpleEvent* _startEvent = nullptr;
};

}  // namespace Brenvik::Systems::Core::Events
