/*
 * Adapts the HTTP client to the updater's Fetch type. Each call builds a GET from the request's
 * URL and headers, sends it with a fresh client, and returns the status and body.
 */
#include "updater/transport.hpp"

#include "net/http_client.hpp"
#include "net/status_text.hpp"

namespace brisalen::updater {

namespace {

Result<FetchResponse> http_get(const FetchRequest& request, std::chrono::seconds stall_limit) {
  net::HttpRequest http;
  http.method = "GET";
  http.url = request.url;
  http.headers = request.headers;
  // Release hosts commonly redirect to a download host; a redirect may never leave https.
  http.max_redirects = 10;
  // An https start URL permits only https redirects; a plain http one may be redirected to either.
  http.redirect_protocols = request.url.starts_with("https://") ? "https" : "http,https";
  http.stall_limit = stall_limit;
  net::HttpClient client;
  auto response = client.send(http);
  if (!response) return std::move(response).take_error();
  // A body that failed mid-transfer is an error even though a status arrived.
  if (response->body_failed) return Error{response->body_error};
  return FetchResponse{response->status, std::move(response->body)};
}

}  // namespace

Fetch http_fetch(std::chrono::seconds stall_limit) {
  return [stall_limit](const FetchRequest& request) { return http_get(request, stall_limit); };
}

std::string status_text(int status) { return net::status_text(status); }

}  // namespace brisalen::updater
