/*
 * Wraps a coroutine frame that starts suspended and runs only when awaited. Awaiting a task
 * records the awaiting coroutine as its continuation and transfers straight into the task; when
 * the task ends, it transfers back to that continuation. Finishing never frees the frame: it stays
 * suspended at its final point so await_resume can still read the stored value or exception, and
 * the owning Task destroys it. Tasks are move-only, and each owns one frame.
 */
#pragma once
// A lazy coroutine task: commands are written as coroutines so that a worker thread is
// never held while a process or a transfer runs; they co_await the blocking pool instead.
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace brisalen::async {

namespace detail {

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
    // Returning the continuation resumes the awaiter by symmetric transfer instead of a nested
    // call. With none set, noop_coroutine hands control back to whoever last resumed this frame.
    auto next = done.promise().continuation;
    return next ? next : std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;
  // Suspending at the start makes every task lazy: its body runs only once await_suspend returns
  // the task's handle.
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  // The exception is kept instead of propagating, so the awaiting coroutine meets it in
  // await_resume.
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::PromiseBase {
    std::optional<T> value;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    template <class U>
    void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  // Any frame this task already owned is destroyed before the other's is taken over, so
  // reassigning never leaks a frame.
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> waiting) noexcept {
    handle_.promise().continuation = waiting;
    return handle_;
  }
  T await_resume() {
    auto& promise = handle_.promise();
    // The exception is checked first, so the value is read only after the body finished with
    // co_return.
    if (promise.exception) std::rethrow_exception(promise.exception);
    return std::move(*promise.value);
  }

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// The void form stores no value, and return_void completes it. It offers move construction but no
// move assignment.
template <>
class [[nodiscard]] Task<void> {
 public:
  struct promise_type : detail::PromiseBase {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    void return_void() noexcept {}
  };

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> waiting) noexcept {
    handle_.promise().continuation = waiting;
    return handle_;
  }
  void await_resume() {
    if (handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
  }

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace brisalen::async
