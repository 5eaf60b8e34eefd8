#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A callable that knows who it belongs to. A callback made from an owner and one of its methods is
// identified by that pair, so a fresh Callback::Of(this, &Class::Method) names the same handler as an
// earlier one — what subscribing in OnEnable and unsubscribing in OnDisable relies on. A callback
// made from a function object is identified by that very object (keep it to remove it later).
// Copying is cheap: method callbacks hold no heap memory.
//
// When the owner is an engine Object (a component, a shared asset), the callback also keeps the
// owner's handle and does nothing once the owner has been destroyed: a handler left subscribed by
// a destroyed component is skipped instead of calling into freed memory (one handle-table read
// per call). Owners of any other kind must outlive their registrations.
template <class... Args>
class Callback {
 public:
  Callback() = default;

  template <class Owner>
  static Callback Of(Owner* owner, void (Owner::*method)(Args...)) {
    static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointer larger than expected");
    Callback callback;
    callback.owner_ = owner;
    callback.ownerHandle_ = HandleOf(owner);
    std::memcpy(callback.method_.data(), &method, sizeof(method));
    callback.invoke_ = [](const Callback& self, Args... args) {
      void (Owner::*bound)(Args...) = nullptr;
      std::memcpy(&bound, self.method_.data(), sizeof(bound));
      (static_cast<Owner*>(const_cast<void*>(self.owner_))->*bound)(args...);
    };
    return callback;
  }

  // A method that takes fewer arguments than the callback passes (a SimpleEvent-style handler
  // subscribed where values are sent): the values are dropped.
  template <class Owner>
    requires(sizeof...(Args) > 0)
  static Callback Of(Owner* owner, void (Owner::*method)()) {
    Callback callback;
    callback.owner_ = owner;
    callback.ownerHandle_ = HandleOf(owner);
    std::memcpy(callback.method_.data(), &method, sizeof(method));
    callback.invoke_ = [](const Callback& self, Args...) {
      void (Owner::*bound)() = nullptr;
      std::memcpy(&bound, self.method_.data(), sizeof(bound));
      (static_cast<Owner*>(const_cast<void*>(self.owner_))->*bound)();
    };
    return callback;
  }

  static Callback Function(std::function<void(Args...)> function) {
    Callback callback;
    callback.function_ = std::make_shared<std::function<void(Args...)>>(std::move(function));
    callback.owner_ = callback.function_.get();
    callback.invoke_ = [](const Callback& self, Args... args) { (*self.function_)(args...); };
    return callback;
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  void operator()(Args... args) const { TryInvoke(args...); }
  // Runs the handler unless its owner has been destroyed; tells which happened.
  bool TryInvoke(Args... args) const {
    if (!OwnerExists()) return false;
    invoke_(*this, args...);
    return true;
  }

  const void* Owner() const { return owner_; }
  // False once the engine object owning the handler has been destroyed; true for other owners.
  bool OwnerExists() const { return ownerHandle_.slot == 0 || Object::IsAlive(ownerHandle_); }
  // The same owner and method (or the same function object). A later object at the address of a
  // destroyed owner is another owner.
  bool SameHandler(const Callback& other) const {
    return owner_ == other.owner_ && ownerHandle_ == other.ownerHandle_ && method_ == other.method_ &&
           invoke_ == other.invoke_;
  }

 private:
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  using Invoker = void (*)(const Callback&, Args...);

  // The owner's place in the handle table when it is an engine object (an interface pointer is
  // looked up once, here, not at every call); empty otherwise.
  template <class Owner>
  static ObjectHandle HandleOf(const Owner* owner) {
    if constexpr (std::is_convertible_v<const Owner*, const Object*>) {
      return owner != nullptr ? static_cast<const Object*>(owner)->Handle() : ObjectHandle{};
    } else if constexpr (std::is_polymorphic_v<Owner>) {
      const auto* object = dynamic_cast<const Object*>(owner);
      return object != nullptr ? object->Handle() : ObjectHandle{};
    } else {
      return {};
    }
  }

  const void* owner_ = nullptr;
  ObjectHandle ownerHandle_{};
  MethodBytes method_{};
  Invoker invoke_ = nullptr;
  std::shared_ptr<std::function<void(Args...)>> function_;
};

}  // namespace engine
