#include "host/updater/transport.hpp"

#include "net/http_client.hpp"
#include "net/status_text.hpp"

namespace brisalen::host::updater {

Result<FetchResponse> http_get(const FetchRequest& request) {
  net::HttpRequest http;
  http.method = "GET";
  http.url = request.url;
  http.headers = request.headers;
  // Release hosts commonly redirect to a download host; a redirect may never leave https.
  http.max_redirects = 10;
  http.redirect_protocols = request.url.starts_with("https://") ? "https" : "http,https";
  net::HttpClient client;
  auto response = client.send(http);
  if (!response) return std::move(response).take_error();
  if (response->body_failed) return Error{response->body_error};
  return FetchResponse{response->status, std::move(response->body)};
}

std::string status_text(int status) { return net::status_text(status); }

}  // namespace brisalen::host::updater
