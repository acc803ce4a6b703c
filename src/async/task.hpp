/*
 * Defines a lazy coroutine Task<T>: a task is created suspended and starts only when awaited, by
 * symmetric transfer from the awaiter. When the body finishes, control passes straight back to the
 * awaiting coroutine. The result or exception waits in the promise until await_resume reads it.
 * The owning TaskHandle destroys the frame, which stays suspended at its final point until then.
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
    // Resumes the awaiting coroutine directly, or nothing when none is recorded. The finished
    // frame stays alive so its owner can read the value.
    auto next = done.promise().continuation;
    return next ? next : std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr exception;
  // suspend_always makes tasks lazy: creating one runs no code of its body.
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  // The exception is stored rather than propagated and is rethrown by await_resume in the awaiting
  // coroutine.
  void unhandled_exception() noexcept { exception = std::current_exception(); }
};

}  // namespace detail

// What both kinds of task share: ownership of the coroutine and starting it when awaited.
template <class Promise>
class TaskHandle {
 public:
  TaskHandle(TaskHandle&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  // A frame this handle already owns is destroyed before it takes over the other handle's frame.
  TaskHandle& operator=(TaskHandle&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  TaskHandle(const TaskHandle&) = delete;
  TaskHandle& operator=(const TaskHandle&) = delete;
  ~TaskHandle() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  // Records who waits and returns the task's own handle, so the task starts on the awaiting thread
  // without growing the stack.
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> waiting) noexcept {
    handle_.promise().continuation = waiting;
    return handle_;
  }

 protected:
  explicit TaskHandle(std::coroutine_handle<Promise> h) : handle_(h) {}
  Promise& promise() const { return handle_.promise(); }

 private:
  std::coroutine_handle<Promise> handle_;
};

template <class T>
struct ValuePromise;

// Task with no argument means Task<void>.
template <class T = void>
class [[nodiscard]] Task : public TaskHandle<ValuePromise<T>> {
 public:
  using promise_type = ValuePromise<T>;
  explicit Task(std::coroutine_handle<promise_type> h) : TaskHandle<promise_type>(h) {}

  T await_resume() {
    auto& promise = this->promise();
    if (promise.exception) std::rethrow_exception(promise.exception);
    // The value is moved out, so the stored result is consumed by this await.
    return std::move(*promise.value);
  }
};

template <>
struct ValuePromise<void> : detail::PromiseBase {
  Task<void> get_return_object();
  void return_void() noexcept {}
};

template <>
class [[nodiscard]] Task<void> : public TaskHandle<ValuePromise<void>> {
 public:
  using promise_type = ValuePromise<void>;
  explicit Task(std::coroutine_handle<promise_type> h) : TaskHandle<promise_type>(h) {}

  void await_resume() {
    if (this->promise().exception) std::rethrow_exception(this->promise().exception);
  }
};

template <class T>
struct ValuePromise : detail::PromiseBase {
  // Held in an optional so that T needs no default constructor.
  std::optional<T> value;
  Task<T> get_return_object() { return Task<T>(std::coroutine_handle<ValuePromise>::from_promise(*this)); }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};

// Defined out of line because Task<void> must be complete before it can be returned.
inline Task<void> ValuePromise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<ValuePromise>::from_promise(*this));
}

}  // namespace brisalen::async
