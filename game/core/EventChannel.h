#pragma once

#include <algorithm>
#include <vector>

#include "engine/assets/ListenerList.h"
#include "engine/core/Callback.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/EventChannelBase.h"

namespace Brenvik::Systems::Core::Events {

// What every event channel shares: the listener list `eventHappen` (responses wired in data, then
// the subscribed callbacks) and the record `listeners` of what was subscribed. Raising reads only
// the listener list.
template <class... Args>
class EventChannel : public EventChannelBase {
 public:
  using Handler = engine::Callback<Args...>;

  engine::ListenerList<Args...> eventHappen;
  std::vector<Handler> listeners;

  void Invoke(Args... args) {
    CountRaise();
    eventHappen.Invoke(args...);
  }

  // No duplicate check: a handler subscribed twice runs twice.
  void Subscribe(const Handler& handler) {
    ForgetDestroyedOwners();
    listeners.push_back(handler);
    eventHappen.AddListener(handler);
  }

  // Every registration of the handler leaves the listener list; the first leaves `listeners`.
  void Unsubscribe(const Handler& handler) {
    ForgetDestroyedOwners();
    const auto first = std::find_if(listeners.begin(), listeners.end(),
                                    [&](const Handler& held) { return held.SameHandler(handler); });
    if (first != listeners.end()) listeners.erase(first);
    eventHappen.RemoveListener(handler);
  }

  template <class Owner, class Method>
  void Subscribe(Owner* owner, Method method) {
    Subscribe(Handler::Of(owner, method));
  }
  template <class Owner, class Method>
  void Unsubscribe(Owner* owner, Method method) {
    Unsubscribe(Handler::Of(owner, method));
  }

  static void Describe(engine::TypeBuilder<EventChannel>& type) {
    type.Field("eventHappen", &EventChannel::eventHappen);
    if constexpr (sizeof...(Args) <= 1) type.Method("Invoke", &EventChannel::Invoke);
  }

 private:
  // A subscription ends with its owner: the listener list skips and drops such handlers, and the
  // record forgets them at the next change.
  void ForgetDestroyedOwners() {
    std::erase_if(listeners, [](const Handler& held) { return !held.OwnerExists(); });
  }
};

}  // namespace Brenvik::Systems::Core::Events
