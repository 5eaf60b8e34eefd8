/*
 * Moves work to the main thread in two steps: RunOnMain appends to the registered dispatcher's
 * queue, and Update turns each entry into a routine. One lock guards the pointer to the queue and
 * another its contents; RegisteredQueue releases the first before RunOnMain takes the second, so a
 * long drain does not hold up registration.
 */
#include "game/core/Dispatcher.h"

#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"

namespace Brenvik::Systems::Utility {
namespace {

// Runs the action, then ends one frame later.
engine::Routine RunAction(std::function<void()> action) {
  // Calling an empty std::function throws, so an empty action is passed over.
  if (action) action();
  co_await engine::NextFrame();
}

}  // namespace

Dispatcher::Registration& Dispatcher::Registered() {
  static Registration registered;
  return registered;
}

std::shared_ptr<Dispatcher::Queue> Dispatcher::RegisteredQueue() {
  Registration& registered = Registered();
  const std::scoped_lock hold(registered.lock);
  return registered.queue;
}

void Dispatcher::RunOnMain(std::function<void()> action) {
  const std::shared_ptr<Queue> queue = RegisteredQueue();
  if (queue == nullptr) {
    Log::Error("RunOnMain: there is no dispatcher; the action is dropped");
    return;
  }
  const std::scoped_lock hold(queue->lock);
  queue->q.push_back(std::move(action));
}

void Dispatcher::OnRegistered() {
  Registration& registered = Registered();
  const std::scoped_lock hold(registered.lock);
  registered.queue = queue_;
}

void Dispatcher::Update() {
  const std::scoped_lock hold(queue_->lock);
  while (!queue_->q.empty()) {
    // Taken off the deque before it starts, because a running action may append to that same
    // deque.
    std::function<void()> action = std::move(queue_->q.front());
    queue_->q.pop_front();
    engine::Scheduler::Start(RunAction(std::move(action)), Owner());
  }
}

void Dispatcher::OnDestroy() {
  Singleton::OnDestroy();
  Registration& registered = Registered();
  const std::scoped_lock hold(registered.lock);
  // A duplicate that destroys itself in Awake also ends up here; the comparison keeps it from
  // disconnecting the queue of the registered dispatcher.
  if (registered.queue == queue_) registered.queue = nullptr;
}

IRONCOURSE_TYPE_NAMED("Singleton<Dispatcher>", Singleton<Dispatcher>, engine::Component);
IRONCOURSE_TYPE(Dispatcher, Singleton<Dispatcher>);

}  // namespace Brenvik::Systems::Utility
