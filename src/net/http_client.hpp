#pragma once
// HTTP client over libcurl. A new client for every call; all clients draw on one cache of
// open connections, so requests to one host one after the other reuse a connection.
// send() blocks: run it on the runtime's blocking pool. No time-out unless the
// request sets a stall limit; proxy and TLS are libcurl's defaults (environment proxies, the
// system's certificates).
// init_process_networking() must have run before the first client is made (start-up does it).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.hpp"

namespace brisalen::net {

using Headers = std::vector<std::pair<std::string, std::string>>;

// The storage and update transfers' stall limit: a stalled peer would otherwise hold the call
// (and the page waiting on it) for ever, while a slow transfer that keeps moving finishes.
inline constexpr std::chrono::seconds kStallLimit{60};

// A body read piece by piece while it is sent, instead of held whole in memory. `read`
// fills `into` with the bytes from `offset` on and answers how many it wrote; nothing, or
// none before `length` is reached, ends the request as a body error.
struct StreamedBody {
  std::uint64_t length = 0;
  std::function<std::optional<std::size_t>(std::uint64_t offset, std::span<std::uint8_t> into)> read;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;  // parsed and serialised as a browser does before sending
  // Sent exactly so, in order; the client adds only Host, Accept: */* and, with a body,
  // Content-Length. A value holding a control character other than tab fails the request
  // as a "builder error" before anything is sent (and is never quoted).
  Headers headers;
  std::span<const std::uint8_t> body;  // not copied; must outlive send()
  bool has_body = false;               // with an empty span still sends Content-Length: 0
  // 0: a 3xx answer is returned as it is. N > 0: libcurl follows up to N redirects and
  // re-sends every header, to whatever host the redirect names: never set it for a
  // request carrying a secret header.
  long max_redirects = 0;
  std::string redirect_protocols = "http,https";  // schemes a followed redirect may lead to
  // Zero: none. Otherwise a connection not made within it, or a transfer that moves no byte
  // for that long, ends the call with "error sending request" ("error decoding response
  // body" once the answer's head has arrived).
  std::chrono::seconds stall_limit{0};
  std::optional<StreamedBody> streamed_body{};  // with has_body, sent instead of `body`
};

struct HttpResponse {
  int status = 0;
  Headers headers;  // of the final answer, names as received
  std::vector<std::uint8_t> body;
  bool body_failed = false;  // the answer's head arrived but its body could not be read whole
  std::string body_error;    // the client's failure description when body_failed
  std::string url;           // the request address as serialised

  std::optional<std::string> header(std::string_view name) const;  // case-insensitive, first match
};

// Process-wide set-up, once, before any thread exists: libcurl's global state, and
// SIGPIPE ignored so a peer that closes its connection cannot end the process.
void init_process_networking();

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The answer, whatever its status; or the client's failure description
  // ("builder error", "error sending request for url (...)", ...).
  Result<HttpResponse> send(const HttpRequest& request);

 private:
  void* handle_;  // CURL*
};

}  // namespace brisalen::net
