#pragma once
// Admits at most N holders at once. The others wait suspended, holding no thread, and are
// admitted in the order they came; an admitted one resumes on a worker.
//   auto permit = co_await semaphore.acquire();   // released when `permit` goes
#include <coroutine>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace brisalen::async {

class Semaphore {
 public:
  class Permit {
   public:
    explicit Permit(Semaphore* owner) : owner_(owner) {}
    Permit(Permit&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
    Permit& operator=(Permit&&) = delete;
    Permit(const Permit&) = delete;
    ~Permit() {
      if (owner_ != nullptr) owner_->release();
    }

   private:
    Semaphore* owner_;
  };

  explicit Semaphore(std::size_t count) : free_(count) {}
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  auto acquire() {
    // Trivially destructible, as every awaiter of this runtime (see Runtime::blocking).
    struct Awaiter {
      Semaphore* owner;
      bool await_ready() const noexcept { return false; }
      bool await_suspend(std::coroutine_handle<> waiting) { return owner->wait_or_take(waiting); }
      Permit await_resume() const noexcept { return Permit(owner); }
    };
    return Awaiter{this};
  }

 private:
  // False when a place was free (the caller goes on at once); true when it now waits.
  bool wait_or_take(std::coroutine_handle<> waiting);
  // Hands the place to the first waiter, or frees it.
  void release();

  std::mutex mutex_;
  std::size_t free_;
  std::deque<std::coroutine_handle<>> waiting_;
};

}  // namespace brisalen::async
