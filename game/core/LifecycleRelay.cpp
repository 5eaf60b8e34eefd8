/*
 * Forwards engine callbacks to channels, each of which may be left unset. The log line after a
 * raise is written whether or not a channel was there to hear it.
 */
#include "game/core/LifecycleRelay.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik::Systems::Core::Events {
namespace {

void Raise(SimpleEvent* channel) {
  if (channel != nullptr) channel->Invoke();
}

}  // namespace

void LifecycleRelay::Describe(engine::TypeBuilder<LifecycleRelay>& type) {
  type.Field("_pauseEvent", &LifecycleRelay::_pauseEvent)
      .Field("_pauseEv", &LifecycleRelay::_pauseEv)
      .Field("_resumeEv", &LifecycleRelay::_resumeEv)
      .Field("_quitEvent", &LifecycleRelay::_quitEvent)
      .Field("_awakeEvent", &LifecycleRelay::_awakeEvent)
      .Field("_startEvent", &LifecycleRelay::_startEvent);
}

void LifecycleRelay::Awake() {
  // The base goes first so that registration is settled before handlers of the awake channel run
  // and possibly ask for Instance().
  Singleton::Awake();
  Raise(_awakeEvent);
  Utility::Log::Message("Awake event invoked");
}

void LifecycleRelay::Start() {
  Raise(_startEvent);
  Utility::Log::Message("Start event invoked");
}

void LifecycleRelay::OnApplicationPause(bool paused) {
  // With `paused` true this raises `_pauseEv` and then `_pauseEvent` with true; with false,
  // `_resumeEv` and then `_pauseEvent` with false.
  Raise(paused ? _pauseEv : _resumeEv);
  if (_pauseEvent != nullptr) _pauseEvent->Invoke(paused);
  // The prefix and level are spelled out because the overload that takes arguments has no defaults
  // for them.
  Utility::Log::Message("Pause event invoked with value: {0}", "", 0, paused);
}

void LifecycleRelay::OnApplicationQuit() {
  Raise(_quitEvent);
  Utility::Log::Message("Quit event invoked");
}

IRONCOURSE_TYPE_NAMED("Singleton<LifecycleRelay>", Utility::Singleton<LifecycleRelay>, engine::Component);
IRONCOURSE_TYPE(LifecycleRelay, Utility::Singleton<LifecycleRelay>);

}  // namespace Brenvik::Systems::Core::Events
