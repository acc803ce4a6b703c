/*
 * Helpers shared by services: one reads arguments as an object, one builds the unknown-command
 * text, and one turns a Status into an answer.
 */
#include <fmt/format.h>

#include "host/services/services.hpp"

namespace brisalen::host {

const Json& argument_object(const Request& request) {
  static const Json empty = Json::object();
  // Raw body bytes, arrays and the null left by an unparsable body all read as an object with no
  // keys, so key lookups need no type checks.
  if (auto* json = std::get_if<Json>(&request.args); json != nullptr && json->is_object()) return *json;
  return empty;
}

std::string unknown_command(std::string_view service, std::string_view command) {
  return fmt::format("Command plugin:{}|{} is not available in this application", service, command);
}

void answer_status(Responder& responder, const Status& status) {
  if (status) {
    responder.resolve(nullptr);
  } else {
    responder.reject_text(status.error());
  }
}

}  // namespace brisalen::host
