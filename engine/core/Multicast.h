#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

// A list of callbacks run in the order they were added, the way a multicast delegate behaves:
// a handler added twice runs twice; Remove takes away its most recently added registration; a
// change made while the list runs takes effect from the next run. A handler whose owner (an
// engine Object) has been destroyed is skipped, and the list drops it after that run or at the
// next change. Main thread only.
template <class... Args>
class Multicast {
 public:
  void Add(const Callback<Args...>& callback) {
    std::shared_ptr<List> next = LiveCopy();
    next->push_back(callback);
    list_ = std::move(next);
  }

  template <class Owner, class Method>
  void Add(Owner* owner, Method method) {
    Add(Callback<Args...>::Of(owner, method));
  }

  void Remove(const Callback<Args...>& callback) {
    std::shared_ptr<List> next = LiveCopy();
    const auto last = std::find_if(next->rbegin(), next->rend(),
                                   [&](const Callback<Args...>& held) { return held.SameHandler(callback); });
    if (last != next->rend()) next->erase(std::next(last).base());
    list_ = std::move(next);
  }

  template <class Owner, class Method>
  void Remove(Owner* owner, Method method) {
    Remove(Callback<Args...>::Of(owner, method));
  }

  // Takes away every registration of the handler.
  void RemoveAll(const Callback<Args...>& callback) {
    std::shared_ptr<List> next = LiveCopy();
    std::erase_if(*next, [&](const Callback<Args...>& held) { return held.SameHandler(callback); });
    list_ = std::move(next);
  }

  void Clear() { list_.reset(); }
  bool HasHandlers() const { return list_ != nullptr && !list_->empty(); }
  std::size_t Count() const { return list_ != nullptr ? list_->size() : 0; }

  void Invoke(Args... args) const {
    InvokeAfter([] {}, args...);
  }

  // Runs `first`, then the handlers as they stood before `first` ran: what `first` adds or
  // removes waits for the next run, like any change made during a run.
  template <class First>
  void InvokeAfter(First&& first, Args... args) const {
    const std::shared_ptr<const List> snapshot = list_;
    first();
    if (snapshot == nullptr) return;
    bool ownerGone = false;
    for (const Callback<Args...>& callback : *snapshot) {
      if (!callback.TryInvoke(args...)) ownerGone = true;
    }
    // Dropping what can never run again changes nothing a caller could hear.
    if (ownerGone) list_ = LiveCopy();
  }

 private:
  using List = std::vector<Callback<Args...>>;

  // The current handlers without those whose owner is gone: every change starts from it, so
  // changing the list also forgets the dead.
  std::shared_ptr<List> LiveCopy() const {
    auto copy = std::make_shared<List>();
    if (list_ == nullptr) return copy;
    copy->reserve(list_->size() + 1);
    std::copy_if(list_->begin(), list_->end(), std::back_inserter(*copy),
                 [](const Callback<Args...>& held) { return held.OwnerExists(); });
    return copy;
  }

  mutable std::shared_ptr<const List> list_;
};

}  // namespace engine
