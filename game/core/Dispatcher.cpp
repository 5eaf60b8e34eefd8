#include "game/core/Dispatcher.h"

#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"

namespace Brenvik::Systems::Utility {
namespace {

// Runs the action, then ends one frame later.
engine::Routine RunAction(std::function<void()> action) {
  if (action) action();
  co_await engine::NextFrame();
}

}  // namespace

std::atomic<std::shared_ptr<Dispatcher::Queue>>& Dispatcher::Registered() {
  static std::atomic<std::shared_ptr<Queue>> registered;
  return registered;
}

void Dispatcher::RunOnMain(std::function<void()> action) {
  const std::shared_ptr<Queue> queue = Registered().load();
  if (queue == nullptr) {
    Log::Error("RunOnMain: there is no dispatcher; the action is dropped");
    return;
  }
  const std::scoped_lock hold(queue->lock);
  queue->q.push_back(std::move(action));
}

void Dispatcher::Awake() {
  Singleton::Awake();
  if (Instance() == this) Registered().store(queue_);
}

void Dispatcher::Update() {
  const std::scoped_lock hold(queue_->lock);
  while (!queue_->q.empty()) {
    std::function<void()> action = std::move(queue_->q.front());
    queue_->q.pop_front();
    engine::Scheduler::Start(RunAction(std::move(action)), Owner());
  }
}

void Dispatcher::OnDestroy() {
  Singleton::OnDestroy();
  std::shared_ptr<Queue> ours = queue_;
  Registered().compare_exchange_strong(ours, nullptr);
}

IRONCOURSE_TYPE_NAMED("Singleton<Dispatcher>", Singleton<Dispatcher>, engine::Component);
IRONCOURSE_TYPE(Dispatcher, Singleton<Dispatcher>);

}  // namespace Brenvik::Systems::Utility
