#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "game/core/Singleton.h"

namespace Brenvik::Systems::Utility {

// The main thread's queue of work: RunOnMain may be called from any thread; every frame the
// dispatcher runs what was queued, in order, each action as the first step of a timed routine
// tied to the dispatcher's scene object. The queue is the only structure shared between threads.
class Dispatcher : public Singleton<Dispatcher> {
 public:
  // Queues `action` for the main thread, on the registered dispatcher. Without one the action is
  // dropped with an error in the log.
  static void RunOnMain(std::function<void()> action);

  void Update() override;
  void OnDestroy() override;

 protected:
  // The queue is open from the moment the dispatcher is registered, so work queued by components
  // created before it in the scene is kept.
  void OnRegistered() override;

 private:
  struct Queue {
    // Recursive: an action running inside the drain may queue another one, which runs in the same
    // drain; other threads wait for the lock until the drain ends.
    std::recursive_mutex lock;
    std::deque<std::function<void()>> q;
  };

  // Which queue RunOnMain feeds. Held by a shared pointer so a thread that has just picked it up can
  // still enqueue safely while the dispatcher goes away; its own lock is held only to read or swap it.
  struct Registration {
    std::mutex lock;
    std::shared_ptr<Queue> queue;
  };

  static Registration& Registered();
  static std::shared_ptr<Queue> RegisteredQueue();

  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace Brenvik::Systems::Utility
