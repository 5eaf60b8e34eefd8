#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A timed routine: a C++20 coroutine that the scheduler runs step by step.
//
//   engine::Routine Move() {
//     for (;;) {
//       Advance();
//       co_await engine::NextFrame();
//     }
//   }
//
// Calling a routine function only creates the routine; nothing of it runs until it is started
// (Scheduler::Start) or awaited inside another routine. `co_await Other()` runs the inner
// routine at once, as part of the outer routine's step; the outer one goes on when the inner one
// ends, and an error thrown inside the inner one comes out of the co_await.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    // Hands control back to the awaiting routine, if any; the scheduler notices a finished root.
    std::coroutine_handle<> await_suspend(Handle finished) const noexcept {
      const std::coroutine_handle<> next = finished.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  // Awaiting a routine from inside another one.
  class Awaiter {
   public:
    explicit Awaiter(Handle inner) : inner_(inner) {}
    bool await_ready() const noexcept { return !inner_ || inner_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> outer) const noexcept {
      inner_.promise().continuation = outer;
      return inner_;
    }
    void await_resume() const {
      if (inner_ && inner_.promise().error) std::rethrow_exception(inner_.promise().error);
    }

   private:
    Handle inner_;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Gives up ownership of the coroutine frame (the scheduler takes it over).
  Handle Release() { return std::exchange(handle_, {}); }

  Awaiter operator co_await() && noexcept { return Awaiter(handle_); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  Handle handle_;
};

}  // namespace engine
