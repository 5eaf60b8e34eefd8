#pragma once

#include <memory>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

// A list of callbacks run in the order they were added, the way a multicast delegate behaves:
// a handler added twice runs twice; Remove takes away its most recently added registration; a
// change made while the list runs takes effect from the next run. Main thread only.
template <class... Args>
class Multicast {
 public:
  void Add(const Callback<Args...>& callback) {
    auto next = std::make_shared<List>(*Current());
    next->push_back(callback);
    list_ = std::move(next);
  }

  template <class Owner, class Method>
  void Add(Owner* owner, Method method) {
    Add(Callback<Args...>::Of(owner, method));
  }

  void Remove(const Callback<Args...>& callback) {
    const List& current = *Current();
    for (std::size_t i = current.size(); i-- > 0;) {
      if (!current[i].SameHandler(callback)) continue;
      auto next = std::make_shared<List>(current);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      list_ = std::move(next);
      return;
    }
  }

  template <class Owner, class Method>
  void Remove(Owner* owner, Method method) {
    Remove(Callback<Args...>::Of(owner, method));
  }

  void Clear() { list_.reset(); }
  bool HasHandlers() const { return list_ != nullptr && !list_->empty(); }
  std::size_t Count() const { return list_ != nullptr ? list_->size() : 0; }

  void Invoke(Args... args) const {
    const std::shared_ptr<const List> snapshot = list_;
    if (snapshot == nullptr) return;
    for (const Callback<Args...>& callback : *snapshot) callback(args...);
  }

 private:
  using List = std::vector<Callback<Args...>>;

  std::shared_ptr<const List> Current() const {
    static const std::shared_ptr<const List> kEmpty = std::make_shared<List>();
    return list_ != nullptr ? list_ : kEmpty;
  }

  std::shared_ptr<const List> list_;
};

}  // namespace engine
