// Custom schemes: requests are read on the main thread, handed to the host, and answered
// on the main thread whenever the host replies, from whichever thread.
#include <libsoup/soup.h>

#include <memory>

#include "platform/gtk/gtk_platform.hpp"

namespace brisalen::platform::gtk {

namespace {

std::string path_of(std::string_view uri) {
  auto scheme_end = uri.find("://");
  std::string_view rest = scheme_end == std::string_view::npos ? uri : uri.substr(scheme_end + 3);
  auto slash = rest.find('/');
  if (slash == std::string_view::npos) return "/";
  rest = rest.substr(slash);
  return std::string(rest.substr(0, rest.find_first_of("?#")));
}

Bytes read_body(WebKitURISchemeRequest* request) {
  Bytes body;
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (stream == nullptr) return body;
  std::uint8_t chunk[16384];
  for (;;) {
    gssize got = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr);
    if (got <= 0) break;
    body.insert(body.end(), chunk, chunk + got);
  }
  g_object_unref(stream);
  return body;
}

void finish(WebKitURISchemeRequest* request, SchemeResponse& response) {
  // The body moves into GBytes without a copy; GLib frees it when WebKit is done.
  auto* owned = new Bytes(std::move(response.body));
  gsize size = owned->size();
  GBytes* bytes = g_bytes_new_with_free_func(owned->data(), size, +[](gpointer data) { delete static_cast<Bytes*>(data); },
                                             owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* answer = webkit_uri_scheme_response_new(stream, static_cast<gint64>(size));
  webkit_uri_scheme_response_set_status(answer, static_cast<guint>(response.status), nullptr);
  if (!response.content_type.empty()) webkit_uri_scheme_response_set_content_type(answer, response.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : response.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(answer, headers);
  webkit_uri_scheme_request_finish_with_response(request, answer);
  g_object_unref(answer);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

struct PendingReply {
  gobject_ptr<WebKitURISchemeRequest> request;
};

void on_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* handler = static_cast<SchemeHandler*>(data);
  SchemeRequest incoming;
  incoming.uri = webkit_uri_scheme_request_get_uri(request);
  incoming.path = path_of(incoming.uri);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  incoming.method = method ? method : "GET";
  if (SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request)) {
    if (const char* origin = soup_message_headers_get_one(headers, "Origin")) incoming.origin = origin;
    if (const char* type = soup_message_headers_get_one(headers, "Content-Type")) incoming.content_type = type;
  }
  incoming.body = read_body(request);

  auto pending = std::make_shared<PendingReply>(PendingReply{gobject_ptr<WebKitURISchemeRequest>::ref(request)});
  SchemeReply reply = [pending](SchemeResponse response) {
    auto shared = std::make_shared<SchemeResponse>(std::move(response));
    auto job = new std::function<void()>([pending, shared] { finish(pending->request.get(), *shared); });
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        +[](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        job, +[](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  };
  try {
    (*handler)(std::move(incoming), std::move(reply));
  } catch (const std::exception& e) {
    g_printerr("thread 'main' failed at src/platform/gtk/schemes.cpp:\n%s\n", e.what());
    exit_now(101);
  }
}

}  // namespace

void install_scheme(WebKitWebContext* context, const std::string& scheme, SchemeHandler* handler) {
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_request, handler, nullptr);
}

}  // namespace brisalen::platform::gtk
