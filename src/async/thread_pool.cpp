#include "async/thread_pool.hpp"

#include <chrono>
#include <thread>

namespace brisalen::async {

ThreadPool::ThreadPool(std::size_t threads) : threads_(threads == 0 ? 1 : threads) {}

void ThreadPool::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (!started_) start_locked();
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
}

void ThreadPool::start_locked() {
  started_ = true;
  // Detached: the process ends with _exit, and no destructor may wait for running work.
  for (std::size_t i = 0; i < threads_; ++i) std::thread([this] { work(); }).detach();
}

void ThreadPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return !jobs_.empty(); });
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

void ElasticPool::post(std::function<void()> job) {
  bool grow = false;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // Every queued job needs a thread of its own: idle threads count until they wake.
    grow = jobs_.size() > idle_;
  }
  if (grow) {
    std::thread([this] { work(); }).detach();
  } else {
    ready_.notify_one();
  }
}

void ElasticPool::work() {
  using namespace std::chrono_literals;
  std::unique_lock lock(mutex_);
  for (;;) {
    while (!jobs_.empty()) {
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
    ++idle_;
    bool has_work = ready_.wait_for(lock, 30s, [this] { return !jobs_.empty(); });
    --idle_;
    if (!has_work) return;
  }
}

}  // namespace brisalen::async
