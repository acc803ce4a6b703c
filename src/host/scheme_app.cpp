#include "host/schemes.hpp"

namespace brisalen::host {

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
