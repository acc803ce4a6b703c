#include "host/request.hpp"

namespace brisalen::host {

Responder::Responder(Sink sink) : state_(std::make_shared<State>()) { state_->sink = std::move(sink); }

void Responder::send(Answer answer) {
  if (!state_ || state_->answered.exchange(true)) return;
  if (state_->sink) state_->sink(std::move(answer));
}

void Responder::resolve(const Json& value) { send(Answer{Answer::Kind::Json, dump_compact(value), {}}); }

void Responder::resolve_bytes(Bytes bytes) { send(Answer{Answer::Kind::Bytes, {}, std::move(bytes)}); }

void Responder::reject(const Json& value) { send(Answer{Answer::Kind::Reject, dump_compact(value), {}}); }

bool Responder::answered() const { return state_ && state_->answered.load(); }

}  // namespace brisalen::host
