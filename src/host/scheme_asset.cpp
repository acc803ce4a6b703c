#include "async/runtime.hpp"
#include "base/ascii_case.hpp"
#include "base/percent_decoding.hpp"
#include "base/whole_file.hpp"
#include "host/acl.hpp"
#include "host/embedded_files.hpp"
#include "host/schemes.hpp"

namespace brisalen::host {

namespace {

std::string image_type_for(std::string_view path) {
  auto dot = path.rfind('.');
  std::string ext = dot == std::string_view::npos ? std::string() : ascii_lowercase(path.substr(dot + 1));
  if (ext == "jpg" || ext == "jpeg") return "image/jpeg";
  if (ext == "png") return "image/png";
  if (ext == "webp") return "image/webp";
  if (ext == "gif") return "image/gif";
  if (ext == "heic") return "image/heic";
  if (ext == "svg") return "image/svg+xml";
  return content_type_for(path);
}

async::Task<void> answer_file(std::string path, platform::SchemeReply reply) {
  auto read_job = [&path] { return read_regular_file(path, kLocalFileLimit); };
  auto data = co_await async::runtime().blocking(read_job);
  if (!data) {
    reply(page_response(404, "text/plain", {}));
    co_return;
  }
  reply(page_response(200, image_type_for(path), std::move(data).value()));
}

}  // namespace

void serve_asset_request(const AppContext& context, platform::SchemeRequest request, platform::SchemeReply reply) {
  std::string path = percent_decode(request.path.empty() ? std::string() : request.path.substr(1));
  // Local files are the application's page's alone: a fetch names its page in Origin, an
  // <img> only through the web view showing it.
  const std::string& page = request.origin.empty() ? request.page_origin : request.origin;
  if (page != kAppOrigin || !context.security.asset_protocol_enabled ||
      !matches_any(context.security.asset_scope, path)) {
    reply(page_response(403, "text/plain", {}));
    return;
  }
  // Off the main thread; only a regular file of at most 1 GiB, and a FIFO cannot hold the
  // blocking thread (read_regular_file).
  async::runtime().spawn(answer_file(std::move(path), std::move(reply)));
}

}  // namespace brisalen::host
