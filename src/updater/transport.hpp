#pragma once
// The updater's one way onto the network: a blocking GET. Everything else in the
// updater speaks these small types, so the HTTP client can change behind http_get.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/result.hpp"

namespace brisalen::updater {

inline constexpr const char* kUserAgent = "brisalen-updater/1.0";

struct FetchRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct FetchResponse {
  int status = 0;
  std::vector<std::uint8_t> body;
};

// Blocking: run it on the blocking pool. The error is the HTTP client's failure text.
using Fetch = std::function<Result<FetchResponse>(const FetchRequest&)>;

// GETs over the HTTP client; a connection not made, or a transfer that moves nothing, within
// `stall_limit` fails the fetch.
Fetch http_fetch(std::chrono::seconds stall_limit);

// How a status appears in the updater's texts.
std::string status_text(int status);

}  // namespace brisalen::updater
