/*
 * Builds a failure message from one fixed phrase per failure kind, adding the address in
 * parentheses only when one is given.
 */
#include "net/client_failure.hpp"

namespace brisalen::net {

namespace {

std::string_view phrase(FailureKind kind) {
  switch (kind) {
    case FailureKind::Builder: return "builder error";
    case FailureKind::Request: return "error sending request";
    case FailureKind::Redirect: return "error following redirect";
    case FailureKind::Body: return "request or response body error";
    case FailureKind::Decode: return "error decoding response body";
  }
  // Reached only for a value outside the enumerators, such as one cast from an integer; it reuses
  // the Request phrase.
  return "error sending request";
}

}  // namespace

std::string describe_failure(FailureKind kind, const std::optional<std::string>& url) {
  std::string text(phrase(kind));
  if (url) text += " for url (" + *url + ")";
  return text;
}

}  // namespace brisalen::net
