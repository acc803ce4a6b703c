/*
 * Holds the Runtime singleton and spawn. spawn starts a self-freeing coroutine that first moves to
 * a worker thread and then awaits the task there. Any exception the task throws is dropped.
 */
#include "async/runtime.hpp"

#include <algorithm>
#include <thread>

namespace brisalen::async {

namespace {

// Both suspend points are suspend_never, so the coroutine starts eagerly and its frame frees
// itself when it ends.
struct Detached {
  struct promise_type {
    Detached get_return_object() noexcept { return {}; }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept {}
  };
};

Detached run_detached(Runtime& rt, Task<void> task) {
  co_await rt.to_workers();
  try {
    co_await std::move(task);
  } catch (...) {
  }
}

}  // namespace

// Uses at least two workers, even when hardware_concurrency reports 0 or 1.
Runtime::Runtime() : workers_(std::max(2u, std::thread::hardware_concurrency())) {}

Runtime& Runtime::instance() {
  // Never destroyed: detached worker threads may still use it while the process ends.
  static Runtime* rt = new Runtime();
  return *rt;
}

void Runtime::spawn(Task<void> task) { run_detached(*this, std::move(task)); }

std::string describe_current_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    return std::string("task failed: ") + e.what();
  } catch (...) {
    return "task failed: unknown exception";
  }
}

}  // namespace brisalen::async
