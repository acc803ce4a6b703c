// Custom schemes: requests are read on the main thread, handed to the host, and answered
// on the main thread whenever the host replies, from whichever thread.
#include <libsoup/soup.h>

#include <memory>

#include "platform/gtk/gtk_platform.hpp"

namespace brisalen::platform::gtk {

namespace {

// The address's path, still percent-encoded: the host decodes it once.
std::string path_of(const char* uri) {
  GError* raw = nullptr;
  glib_ptr<GUri, g_uri_unref> parsed(
      g_uri_parse(uri, static_cast<GUriFlags>(G_URI_FLAGS_ENCODED | G_URI_FLAGS_PARSE_RELAXED), &raw));
  gerror_ptr error(raw);
  const char* path = parsed ? g_uri_get_path(parsed.get()) : nullptr;
  return path != nullptr && *path != '\0' ? path : "/";
}

Bytes read_body(WebKitURISchemeRequest* request) {
  Bytes body;
  gobject_ptr<GInputStream> stream(webkit_uri_scheme_request_get_http_body(request));
  if (!stream) return body;
  // The body is read in 16 KiB chunks until end of stream (0) or an error (-1); an error keeps
  // what was read so far, and a request without a body gives an empty one.
  std::uint8_t chunk[16384];
  for (;;) {
    gssize got = g_input_stream_read(stream.get(), chunk, sizeof chunk, nullptr, nullptr);
    if (got <= 0) break;
    body.insert(body.end(), chunk, chunk + got);
  }
  return body;
}

void finish(WebKitURISchemeRequest* request, SchemeResponse& response) {
  // The body moves into GBytes without a copy; GLib frees it when WebKit is done.
  auto* owned = new Bytes(std::move(response.body));
  gsize size = owned->size();
  gbytes_ptr bytes(g_bytes_new_with_free_func(
      owned->data(), size, +[](gpointer data) { delete static_cast<Bytes*>(data); }, owned));
  gobject_ptr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  // The length given is the exact body size. A null reason phrase leaves the status's default
  // text.
  gobject_ptr<WebKitURISchemeResponse> answer(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(answer.get(), static_cast<guint>(response.status), nullptr);
  // An empty content type is not set, so WebKit chooses one.
  if (!response.content_type.empty()) {
    webkit_uri_scheme_response_set_content_type(answer.get(), response.content_type.c_str());
  }
  // The response takes the header list over.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(answer.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* registered = static_cast<RegisteredScheme*>(data);
  SchemeRequest incoming;
  incoming.uri = webkit_uri_scheme_request_get_uri(request);
  incoming.path = path_of(incoming.uri.c_str());
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // A request without a method counts as GET.
  incoming.method = method ? method : "GET";
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    if (const char* origin = soup_message_headers_get_one(headers, "Origin")) incoming.origin = origin;
    if (const char* type = soup_message_headers_get_one(headers, "Content-Type")) incoming.content_type = type;
  }
  incoming.body = read_body(request);
  if (WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request)) {
    // `page_origin` is the origin of the page the view shows, taken from its current address; it
    // stays empty when the view has none.
    if (const char* page = webkit_web_view_get_uri(view)) incoming.page_origin = origin_of(page);
  }

  // The request stays referenced until its answer is finished on the main loop.
  auto pending = gobject_ptr<WebKitURISchemeRequest>::ref(request);
  // The reply may be called on any thread, and finish always runs on the main loop through post.
  // The response is held in a shared_ptr so the posted lambda can be copied, as std::function
  // requires, while `pending` keeps the request alive until then.
  SchemeReply reply = [pending, platform = registered->platform](SchemeResponse response) {
    auto shared = std::make_shared<SchemeResponse>(std::move(response));
    platform->post([pending, shared] { finish(pending.get(), *shared); });
  };
  // Any exception from the handler ends the program through run_guarded instead of unwinding into
  // WebKit.
  run_guarded([&] { registered->handler(std::move(incoming), std::move(reply)); });
}

}  // namespace

std::string origin_of(const char* uri) {
  GError* raw = nullptr;
  glib_ptr<GUri, g_uri_unref> parsed(g_uri_parse(uri, G_URI_FLAGS_ENCODED, &raw));
  gerror_ptr error(raw);
  // No host or an empty host gives an empty origin.
  if (!parsed || g_uri_get_host(parsed.get()) == nullptr || *g_uri_get_host(parsed.get()) == '\0') return {};
  std::string origin = std::string(g_uri_get_scheme(parsed.get())) + "://" + g_uri_get_host(parsed.get());
  if (const int port = g_uri_get_port(parsed.get()); port != -1) origin += ":" + std::to_string(port);
  return origin;
}

void install_scheme(WebKitWebContext* context, const std::string& scheme, RegisteredScheme* registered) {
  // No destroy notify is passed, so `registered` must outlive the context; it lives in the
  // platform's `schemes_` map.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, registered, nullptr);
}

}  // namespace brisalen::platform::gtk
