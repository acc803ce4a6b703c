#pragma once
// One request to the storage API, sent from the blocking pool so that no worker waits on
// the network.
#include <cstdint>
#include <span>
#include <string>

#include "async/task.hpp"
#include "base/result.hpp"
#include "commands/upload/upload.hpp"
#include "net/http_client.hpp"

namespace brisalen::commands {

// GET (no body) or PUT (with body) of an object address, carrying only the AccessKey
// header, with the zone's stall limit. Redirects are not followed: the key must not travel
// to another host.
net::HttpRequest storage_request(std::string method, std::string url, const StorageZoneAccess& access,
                                 std::span<const std::uint8_t> body = {});

// `client` and `request` must outlive the await. The error is the client's failure
// description (or the runtime's, for a lost job).
async::Task<Result<net::HttpResponse>> send_from_blocking_pool(net::HttpClient& client,
                                                               const net::HttpRequest& request);

}  // namespace brisalen::commands
