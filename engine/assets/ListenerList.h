#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/assets/PersistentCall.h"
#include "engine/core/Callback.h"
#include "engine/core/Multicast.h"
#include "engine/core/Object.h"

namespace engine {

// The value a wired call receives when the list is run with `value`.
template <class T>
ArgValue ToArgValue(const T& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                std::is_same_v<V, std::string> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
                std::is_same_v<V, Color>) {
    return value;
  } else if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Object, std::remove_pointer_t<V>>) {
    return static_cast<Object*>(const_cast<std::remove_const_t<std::remove_pointer_t<V>>*>(value));
  } else {
    return {};
  }
}

// A listener list as a UI control or an event channel has it: calls wired in data (they run first,
// in data order), then the listeners added at run time, in the order they were added. A listener
// added twice runs twice; RemoveListener takes away every registration of that handler. A change
// made while the list runs takes effect from the next run. Wired calls receive the first value.
// Listeners whose owner has been destroyed are skipped and dropped (see Multicast).
template <class... Args>
class ListenerList {
 public:
  PersistentCallList responses;

  void AddListener(const Callback<Args...>& callback) { listeners_.Add(callback); }
  void RemoveListener(const Callback<Args...>& callback) { listeners_.RemoveAll(callback); }
  std::size_t ListenerCount() const { return listeners_.Count(); }

  void Invoke(Args... args) const {
    listeners_.InvokeAfter(
        [&] {
          if constexpr (sizeof...(Args) == 0) {
            responses.Invoke();
          } else {
            responses.Invoke(FirstArgument(args...));
          }
        },
        args...);
  }

 private:
  template <class First, class... Rest>
  static ArgValue FirstArgument(const First& first, const Rest&...) {
    return ToArgValue(first);
  }

  Multicast<Args...> listeners_;
};

// In data, a listener list is its wired calls (see PersistentCall).
template <class... Args>
struct Codec<ListenerList<Args...>> {
  static void Read(ListenerList<Args...>& value, const Json& json, ReadContext& context) {
    Codec<PersistentCallList>::Read(value.responses, json, context);
  }
  static Json Write(const ListenerList<Args...>& value) { return Codec<PersistentCallList>::Write(value.responses); }
  static void Copy(const ListenerList<Args...>& from, ListenerList<Args...>& to, const CloneContext& context) {
    Codec<PersistentCallList>::Copy(from.responses, to.responses, context);
  }
  static Json Schema() { return Codec<PersistentCallList>::Schema(); }
};

}  // namespace engine
