#include "host/schemes.hpp"

namespace brisalen::host {

std::string uri_path(std::string_view uri) {
  auto scheme_end = uri.find("://");
  std::string_view rest = scheme_end == std::string_view::npos ? uri : uri.substr(scheme_end + 3);
  auto slash = rest.find('/');
  if (slash == std::string_view::npos) return "/";
  rest = rest.substr(slash);
  auto end = rest.find_first_of("?#");
  return std::string(rest.substr(0, end));
}

void serve_app_request(const AppContext& context, platform::SchemeRequest request, platform::SchemeReply reply) {
  auto file = serve_embedded(context.assets, request.path);
  platform::SchemeResponse response;
  if (!file) {
    response.status = 404;
    response.content_type = "text/plain";
    std::string text = "not found";
    response.body.assign(text.begin(), text.end());
  } else {
    // No Content-Security-Policy: the page loads from and connects to any address.
    response.content_type = std::move(file->content_type);
    response.body = std::move(file->body);
  }
  reply(std::move(response));
}

}  // namespace brisalen::host
