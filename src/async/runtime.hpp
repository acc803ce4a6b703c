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

#include "async/task.hpp"
#include "async/thread_pool.hpp"
#include "base/result.hpp"

namespace brisalen::async {

class Runtime {
 public:
  static Runtime& instance();

  ThreadPool& workers() { return workers_; }
  ElasticPool& blocking_pool() { return blocking_; }

  // Starts a task on a worker thread and lets go of it. An escaping exception is dropped:
  // commands answer their own failures, and a request a task lets go of unanswered is
  // answered by its Responder.
  void spawn(Task<void> task);

  // co_await runtime.blocking(job): runs job() on the blocking pool and resumes the caller
  // on a worker. One level of result: a job answering R yields Result<R> (Status for void),
  // a job answering Result<T> yields that Result<T> itself. A job that threw yields an
  // error describing why (the "join error" of a lost job).
  //
  // The job is a named local of the awaiting coroutine, taken by reference: g++ 12 destroys
  // the temporaries of a co_await full-expression twice, which an argument that owns
  // something (a capture holding a string or a shared_ptr) does not survive. A named job
  // lives in the coroutine's frame until it resumes, and the awaiter is trivially
  // destructible, so its second destruction does nothing. Nothing else in the program
  // needs to know about this.
  template <class F>
  auto blocking(F& job);
  template <class F>
  auto blocking(F&& job) = delete;  // a temporary job: name it first (see above)

  // co_await runtime.to_workers(): continues on a worker thread.
  auto to_workers();

 private:
  Runtime();
  ThreadPool workers_;
  ElasticPool blocking_;
};

inline Runtime& runtime() { return Runtime::instance(); }

std::string describe_current_exception();

namespace detail {
template <class R>
struct BlockingAnswer {
  using type = Result<std::conditional_t<std::is_void_v<R>, Unit, R>>;
};
template <class T>
struct BlockingAnswer<Result<T>> {
  using type = Result<T>;
};
}  // namespace detail

template <class F>
auto Runtime::blocking(F& job) {
  using R = std::invoke_result_t<F&>;
  using Answer = typename detail::BlockingAnswer<R>::type;

  // On the heap until the caller resumes: the awaiter must stay trivially destructible.
  struct State {
    F* job;
    std::optional<Answer> answer;
  };
  struct Awaiter {
    Runtime* rt;
    State* state;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
      rt->blocking_.post([rt = rt, state = state, waiting] {
        try {
          if constexpr (std::is_void_v<R>) {
            (*state->job)();
            state->answer.emplace(Unit{});
          } else {
            state->answer.emplace((*state->job)());
          }
        } catch (...) {
          state->answer.emplace(Error{describe_current_exception()});
        }
        rt->workers_.post([waiting] { waiting.resume(); });
      });
    }
    Answer await_resume() {
      std::unique_ptr<State> owned(state);
      return std::move(*owned->answer);
    }
  };
  static_assert(std::is_trivially_destructible_v<Awaiter>);
  return Awaiter{this, new State{&job, std::nullopt}};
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
