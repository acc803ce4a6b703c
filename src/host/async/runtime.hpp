#pragma once
// The asynchronous runtime: worker threads run command coroutines; an elastic pool runs
// blocking work (processes, transfers, file I/O) that the coroutines await.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "host/async/task.hpp"
#include "host/async/thread_pool.hpp"
#include "host/result.hpp"

namespace brisalen::async {

class Runtime {
 public:
  static Runtime& instance();

  ThreadPool& workers() { return workers_; }
  ElasticPool& blocking_pool() { return blocking_; }

  // Starts a task on a worker thread and lets go of it. An escaping exception is dropped:
  // commands answer their own failures before they end.
  void spawn(Task<void> task);

  // co_await runtime.blocking(fn): runs fn on the blocking pool and resumes the caller on
  // a worker. Yields Result<R>; a job that threw comes back as an error describing why
  // (the "join error" of a lost job).
  template <class F>
  auto blocking(F fn);

  // co_await runtime.to_workers(): continues on a worker thread.
  auto to_workers();

 private:
  Runtime();
  ThreadPool workers_;
  ElasticPool blocking_;
};

inline Runtime& runtime() { return Runtime::instance(); }

std::string describe_current_exception();

template <class F>
auto Runtime::blocking(F fn) {
  using R = std::invoke_result_t<F&>;
  using Stored = std::conditional_t<std::is_void_v<R>, Unit, R>;

  struct State {
    F fn;
    std::optional<Stored> value;
    std::string failure;
  };
  // The awaiter is trivially destructible on purpose: g++ 12 may destroy a temporary
  // awaiter of a co_await expression twice. The state lives on the heap until resumed.
  struct Awaiter {
    Runtime* rt;
    State* state;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
      rt->blocking_.post([rt = rt, state = state, waiting] {
        try {
          if constexpr (std::is_void_v<R>) {
            state->fn();
            state->value.emplace();
          } else {
            state->value.emplace(state->fn());
          }
        } catch (...) {
          state->failure = describe_current_exception();
        }
        rt->workers_.post([waiting] { waiting.resume(); });
      });
    }
    Result<Stored> await_resume() {
      std::unique_ptr<State> owned(state);
      if (owned->value) return std::move(*owned->value);
      return Error{owned->failure};
    }
  };
  static_assert(std::is_trivially_destructible_v<Awaiter>);
  return Awaiter{this, new State{std::move(fn), std::nullopt, {}}};
}

inline auto Runtime::to_workers() {
  struct Awaiter {
    Runtime* rt;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
      rt->workers_.post([waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}
  };
  return Awaiter{this};
}

}  // namespace brisalen::async
