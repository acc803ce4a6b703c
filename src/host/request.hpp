#pragma once
// One call from the page: its name, its arguments and the responder that answers it once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/bytes.hpp"
#include "base/json.hpp"
#include "base/result.hpp"

namespace brisalen::host {

struct Answer {
  enum class Kind { Json, Bytes, Reject };
  Kind kind = Kind::Json;
  std::string json;  // compact JSON text for Json and Reject
  Bytes bytes;       // raw body for Bytes
};

// Answers exactly once; later answers are ignored. Copies share the one answer, and when
// the last copy goes unanswered it answers kUnansweredRejection: a call the host drops
// (a task that ends early, a handler that forgets) still ends on the page.
// Safe to use from any thread: the sink moves the answer to wherever it must go.
class Responder {
 public:
  using Sink = std::function<void(Answer)>;
  static constexpr std::string_view kUnansweredRejection = "The command ended without an answer";

  Responder() = default;
  explicit Responder(Sink sink);

  void resolve(const Json& value);
  void resolve_bytes(Bytes bytes);
  void reject(const Json& value);
  void reject_text(std::string_view text) { reject(Json(std::string(text))); }
  // An outcome as the page gets it: the error's text as the rejection, or the value (null
  // for a Status, the raw bytes for Bytes, any other value as its JSON).
  template <class T>
  void answer(Result<T> outcome);
  bool answered() const;

 private:
  struct State {
    Sink sink;
    std::atomic<bool> answered{false};
    void send(Answer answer);
    ~State();
  };
  std::shared_ptr<State> state_;
};

template <class T>
void Responder::answer(Result<T> outcome) {
  if (!outcome) return reject_text(outcome.error());
  if constexpr (std::is_same_v<T, Unit>) {
    resolve(nullptr);
  } else if constexpr (std::is_same_v<T, Bytes>) {
    resolve_bytes(std::move(outcome).value());
  } else {
    resolve(Json(std::move(outcome).value()));
  }
}

// Arguments arrive as a JSON value, or as a raw byte payload when the page sent bytes.
using Arguments = std::variant<Json, Bytes>;

struct Request {
  std::string name;
  Arguments args;
  Responder responder;
};

}  // namespace brisalen::host
