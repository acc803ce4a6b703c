#pragma once
// Runs a command coroutine on the real runtime and waits for its value (tests only).
#include <future>
#include <utility>

#include "async/runtime.hpp"

namespace brisalen::testing {

template <class T>
T run_task(async::Task<T> task) {
  std::promise<T> done;
  auto future = done.get_future();
  auto wrapper = [](async::Task<T> inner, std::promise<T>& out) -> async::Task<void> {
    try {
      out.set_value(co_await std::move(inner));
    } catch (...) {
      out.set_exception(std::current_exception());
    }
  };
  async::runtime().spawn(wrapper(std::move(task), done));
  return future.get();
}

}  // namespace brisalen::testing
