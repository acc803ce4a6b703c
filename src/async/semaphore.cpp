#include "async/semaphore.hpp"

#include "async/runtime.hpp"

namespace brisalen::async {

bool Semaphore::wait_or_take(std::coroutine_handle<> waiting) {
  std::lock_guard lock(mutex_);
  if (free_ > 0 && waiting_.empty()) {
    --free_;
    return false;
  }
  waiting_.push_back(waiting);
  return true;
}

void Semaphore::release() {
  std::coroutine_handle<> next;
  {
    std::lock_guard lock(mutex_);
    if (waiting_.empty()) {
      ++free_;
      return;
    }
    next = waiting_.front();
    waiting_.pop_front();
  }
  // The place passes straight to the next in line, which goes on on a worker.
  runtime().workers().post([next] { next.resume(); });
}

}  // namespace brisalen::async
