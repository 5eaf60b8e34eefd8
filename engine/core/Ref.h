#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to an engine object (or to an interface an object implements). It reads as empty
// once the object has been destroyed; testing it costs one table lookup.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a null Ref reads naturally
  Ref(T* target) : pointer_(target) {  // NOLINT(google-explicit-constructor)
    if (const Object* object = target != nullptr ? AsObject(target) : nullptr) handle_ = object->Handle();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

  T* Get() const { return pointer_ != nullptr && Object::IsAlive(handle_) ? pointer_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Whether the handle was ever set, regardless of whether its object still exists.
  bool WasSet() const { return pointer_ != nullptr; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  static const Object* AsObject(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return target;
    } else {
      return dynamic_cast<const Object*>(target);
    }
  }

  T* pointer_ = nullptr;
  ObjectHandle handle_{};
};

}  // namespace engine
