#pragma once

namespace Brenvik::Systems::Core::Events {

// Subscribes `owner`'s `method` to `channel` when `join` is true and unsubscribes the same handler
// when it is false; an unset channel is skipped. A component with many channels lists them once,
// in one function its OnEnable calls with true and its OnDisable with false, so the pairs cannot
// drift apart.
template <class Channel, class Owner, class Method>
void Pair(bool join, Channel* channel, Owner* owner, Method method) {
  if (channel == nullptr) return;
  if (join) {
    channel->Subscribe(owner, method);
  } else {
    channel->Unsubscribe(owner, method);
  }
}

}  // namespace Brenvik::Systems::Core::Events
