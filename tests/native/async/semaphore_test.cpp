#include "async/semaphore.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "async/runtime.hpp"

namespace brisalen::async {
namespace {

// Runs at once on the calling thread up to its first suspension, so the calls below reach
// acquire() in a known order.
struct Eager {
  struct promise_type {
    Eager get_return_object() { return {}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
};

TEST(Semaphore, AdmitsItsCountAndTheRestInTheOrderTheyCame) {
  Semaphore places(2);
  std::mutex mutex;
  std::vector<int> admitted;
  std::vector<std::optional<Semaphore::Permit>> held(6);
  std::vector<std::promise<void>> in(6);
  auto enter = [&](int i) -> Eager {
    auto permit = co_await places.acquire();
    {
      std::lock_guard lock(mutex);
      admitted.push_back(i);
      held[i].emplace(std::move(permit));
    }
    in[i].set_value();
  };
  for (int i = 0; i < 6; ++i) enter(i);
  in[0].get_future().wait();
  in[1].get_future().wait();
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(admitted, (std::vector<int>{0, 1}));  // the others wait
  }
  for (int i = 0; i < 4; ++i) {
    {
      std::lock_guard lock(mutex);
      held[i].reset();  // one place frees: the next in line gets it
    }
    in[i + 2].get_future().wait();
  }
  std::lock_guard lock(mutex);
  EXPECT_EQ(admitted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  held.clear();
}

}  // namespace
}  // namespace brisalen::async
