// Baseline for the start-up benchmark: the smallest WebKitGTK program that serves the same
// built page from memory and answers every bridge call with null. It prints "ready" when
// the page's script first calls the host.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// Holds each built file's bytes, keyed by "/" plus its path relative to DIST_DIR with forward
// slashes, e.g. "/assets/app.js".
std::map<std::string, std::string> files;
// Set by the first ipc request so that "ready" is printed only once.
bool announced = false;

void answer(WebKitURISchemeRequest* request, const std::string& body, const char* type) {
  GBytes* bytes = g_bytes_new(body.data(), body.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
  webkit_uri_scheme_response_set_content_type(response, type);
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "app://localhost");
  soup_message_headers_append(headers, "Content-Type", type);
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// Matches suffixes case-sensitively: "/main.js" gives text/javascript, while "/logo.PNG" or any
// other name gives text/html.
const char* type_of(const std::string& path) {
  auto ends = [&](const char* s) {
    return path.size() >= strlen(s) && path.compare(path.size() - strlen(s), strlen(s), s) == 0;
  };
  if (ends(".js")) return "text/javascript";
  if (ends(".css")) return "text/css";
  if (ends(".svg")) return "image/svg+xml";
  return "text/html";
}

void on_app(WebKitURISchemeRequest* request, gpointer) {
  std::string path = webkit_uri_scheme_request_get_path(request);
  auto it = files.find(path);
  // An unknown path, such as a client-side route like "/settings", is served the index page.
  if (it == files.end()) it = files.find("/index.html");
  answer(request, it->second, type_of(it->first));
}

// Every ipc request is answered with the JSON text null, whatever its path or body.
void on_ipc(WebKitURISchemeRequest* request, gpointer) {
  if (!announced) {
    announced = true;
    std::puts("ready");
    std::fflush(stdout);
  }
  answer(request, "null", "application/json");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare_webview DIST_DIR\n");
    return 2;
  }
  // The whole built tree is read into memory before GTK starts, so serving the page never reads
  // the disk.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    // generic_string uses '/' separators, so the keys match request paths on every platform.
    files["/" + std::filesystem::relative(entry.path(), argv[1]).generic_string()] = data.str();
  }
  gtk_init(&argc, &argv);
  WebKitWebContext* context = webkit_web_context_new();
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  for (const char* scheme : {"app", "ipc"}) {
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
  // The handlers are registered on the context before the view is created with it.
  webkit_web_context_register_uri_scheme(context, "app", on_app, nullptr, nullptr);
  webkit_web_context_register_uri_scheme(context, "ipc", on_ipc, nullptr, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
  GtkWidget* view = webkit_web_view_new_with_context(context);
  gtk_container_add(GTK_CONTAINER(window), view);
  // Closing the window ends gtk_main, and main then returns 0.
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  // "ready" appears only later, when the page's script makes its first ipc request.
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "app://localhost/index.html");
  gtk_main();
  return 0;
}
