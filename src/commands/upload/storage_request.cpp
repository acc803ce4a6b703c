/*
 * Builds the single shape of request the storage API needs, and runs a blocking client send on the
 * runtime's blocking pool for an awaiting coroutine.
 */
#include "commands/upload/storage_request.hpp"

#include "async/runtime.hpp"

namespace brisalen::commands {

net::HttpRequest storage_request(std::string method, std::string url, const StorageZoneAccess& access,
                                 std::span<const std::uint8_t> body) {
  net::HttpRequest request;
  // Set before method is moved from on the next line; only a PUT is marked as carrying a body.
  request.has_body = method == "PUT";
  request.method = std::move(method);
  request.url = std::move(url);
  request.headers.emplace_back("AccessKey", access.password);
  request.body = body;
  request.max_redirects = 0;
  request.stall_limit = access.stall_limit;
  return request;
}

async::Task<Result<net::HttpResponse>> send_from_blocking_pool(net::HttpClient& client,
                                                               const net::HttpRequest& request) {
  // The job captures both by reference, which is why client and request must outlive the await.
  auto job = [&client, &request] { return client.send(request); };
  co_return co_await async::runtime().blocking(job);
}

}  // namespace brisalen::commands
