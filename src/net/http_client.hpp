#pragma once
// HTTP client over libcurl. A new client for every call: nothing is shared between
// requests. Blocking: run send() on the runtime's blocking pool.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/result.hpp"

namespace brisalen::net {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;      // parsed and serialised as a browser does before sending
  Headers headers;      // exactly these, in order; the client adds only Host, Content-Length, Accept */*
  std::span<const std::uint8_t> body;  // not copied; must outlive send()
  bool has_body = false;               // a PUT/POST with an empty body still sends Content-Length: 0
};

struct HttpResponse {
  int status = 0;
  Headers headers;
  std::vector<std::uint8_t> body;
  bool body_failed = false;  // the body could not be read whole
  std::string body_error;    // the client's failure description when body_failed
  std::optional<std::string> header(std::string_view name) const;  // case-insensitive, first match
};

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The error is the client's failure description ("builder error for url (...)", ...).
  Result<HttpResponse> send(const HttpRequest& request);

 private:
  void* handle_;  // CURL*
};

}  // namespace brisalen::net
