#pragma once
// How the HTTP client describes a request that failed: a short phrase for the kind of
// failure, then " for url (<address>)" when the address is known. The address is the
// serialised request address; header values (passwords among them) never appear.
#include <optional>
#include <string>
#include <string_view>

namespace brisalen::net {

enum class FailureKind {
  Builder,   // the request cannot be formed: the address or a header is not valid
  Request,   // connecting, TLS or the exchange failed
  Redirect,  // a redirect cannot be followed
  Body,      // the request body cannot be sent
  Decode,    // the response body cannot be read
};

std::string describe_failure(FailureKind kind, const std::optional<std::string>& url);

}  // namespace brisalen::net
