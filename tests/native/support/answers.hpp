/*
 * Holds a shared promise that a Responder fulfils from any thread, while the test polls ready() or
 * blocks in wait() with a limit.
 */
#pragma once
// Captures the one answer of a request (tests only).
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

#include "host/request.hpp"

namespace brisalen::testing {

struct AnswerProbe {
  std::shared_ptr<std::promise<host::Answer>> promise = std::make_shared<std::promise<host::Answer>>();
  std::shared_future<host::Answer> future = promise->get_future().share();

  host::Responder responder() {
    // The responder copies the shared pointer, so the promise outlives the probe; a second answer
    // makes set_value throw.
    auto p = promise;
    return host::Responder([p](host::Answer answer) { p->set_value(std::move(answer)); });
  }
  bool ready() const { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  host::Answer wait(std::chrono::seconds limit = std::chrono::seconds(60)) const {
    if (future.wait_for(limit) != std::future_status::ready) throw std::runtime_error("no answer in time");
    // A shared_future lets wait() be called more than once.
    return future.get();
  }
};

}  // namespace brisalen::testing
