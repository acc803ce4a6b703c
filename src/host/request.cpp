/*
 * Every Responder copy sends through one shared State. Its atomic flag lets only the first answer
 * reach the sink, and its destructor sends the unanswered rejection once the last copy is gone.
 */
#include "host/request.hpp"

namespace brisalen::host {

namespace {

Answer rejection(const Json& value) { return Answer{Answer::Kind::Reject, dump_compact(value), {}}; }

}  // namespace

Responder::Responder(Sink sink) : state_(std::make_shared<State>()) { state_->sink = std::move(sink); }

void Responder::State::send(Answer answer) {
  // exchange checks and claims the flag in one step, so two threads answering at once still
  // deliver a single answer.
  if (answered.exchange(true)) return;
  if (sink) sink(std::move(answer));
}

Responder::State::~State() {
  // A destructor must not throw: a sink that fails here has nobody left to tell.
  try {
    send(rejection(Json(std::string(kUnansweredRejection))));
  } catch (...) {
  }
}

void Responder::resolve(const Json& value) {
  if (state_) state_->send(Answer{Answer::Kind::Json, dump_compact(value), {}});
}

void Responder::resolve_bytes(Bytes bytes) {
  if (state_) state_->send(Answer{Answer::Kind::Bytes, {}, std::move(bytes)});
}

void Responder::reject(const Json& value) {
  if (state_) state_->send(rejection(value));
}

bool Responder::answered() const { return state_ && state_->answered.load(); }

}  // namespace brisalen::host
