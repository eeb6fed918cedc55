#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/coroutine_compat.h"

using RoutineId = uint64_t;

enum class RoutineWait { None, NextFrame, GameSeconds, RealSeconds, Until, Child };

// A coroutine that runs over several frames, owned by a component:
//   TimedRoutine FadeCo() { while (t > 0) { ...; co_await NextFrame(); } }
// Waits: NextFrame(), WaitForSeconds(t) (game time, stops while paused),
// WaitForSecondsRealtime(t), WaitUntil(pred), or `co_await OtherCo()` to run
// a nested routine to its end.
class TimedRoutine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    double seconds = 0;
    std::function<bool()> until;
    coro::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    TimedRoutine get_return_object() {
      return TimedRoutine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  TimedRoutine() = default;
  explicit TimedRoutine(Handle h) : handle_(h) {}
  TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  TimedRoutine& operator=(TimedRoutine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  TimedRoutine(const TimedRoutine&) = delete;
  TimedRoutine& operator=(const TimedRoutine&) = delete;
  ~TimedRoutine() { Reset(); }

  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a nested routine to its end.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle parent) {
    parent.promise().wait = RoutineWait::Child;
    parent.promise().child = Release();
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct RoutineAwaiter {
  RoutineWait wait;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle h) {
    h.promise().wait = wait;
    h.promise().seconds = seconds;
    h.promise().until = std::move(until);
  }
  void await_resume() const noexcept {}
};

inline RoutineAwaiter NextFrame() { return {RoutineWait::NextFrame, 0, {}}; }
inline RoutineAwaiter WaitForSeconds(double seconds) { return {RoutineWait::GameSeconds, seconds, {}}; }
inline RoutineAwaiter WaitForSecondsRealtime(double seconds) { return {RoutineWait::RealSeconds, seconds, {}}; }
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait::Until, 0, std::move(condition)};
}
