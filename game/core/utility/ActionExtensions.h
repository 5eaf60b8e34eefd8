#pragma once

#include <functional>

#include "engine/core/Callback.h"
#include "engine/core/Multicast.h"

namespace Brenvik::Systems::Utility::ActionExtensions {

// Runs the callback with the arguments when it has a handler; does nothing otherwise.
template <class... Args, class... Values>
void Fire(const engine::Multicast<Args...>& callback, Values&&... values) {
  if (callback.HasHandlers()) callback.Invoke(std::forward<Values>(values)...);
}

template <class... Args, class... Values>
void Fire(const engine::Callback<Args...>& callback, Values&&... values) {
  if (callback) callback(std::forward<Values>(values)...);
}

template <class... Args, class... Values>
void Fire(const std::function<void(Args...)>& callback, Values&&... values) {
  if (callback) callback(std::forward<Values>(values)...);
}

}  // namespace Brenvik::Systems::Utility::ActionExtensions
