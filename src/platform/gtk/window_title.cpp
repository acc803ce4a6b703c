// The window's title follows the page's document title, so what the page shows of its
// progress reaches the task bar and the window list.
#include <string>

#include "platform/gtk/gtk_platform.hpp"

namespace brisalen::platform::gtk {

namespace {

struct TitleFollower {
  GtkWindow* window;
  std::string fallback;
};

}  // namespace

void follow_page_title(GtkWindow* window, WebKitWebView* view, std::string fallback) {
  auto* follower = new TitleFollower{window, std::move(fallback)};
  g_signal_connect_data(
      view, "notify::title", G_CALLBACK(+[](WebKitWebView* view, GParamSpec*, gpointer data) {
        const auto* follower = static_cast<const TitleFollower*>(data);
        // A page without a title (or one still loading) leaves the window its own name.
        const char* title = webkit_web_view_get_title(view);
        gtk_window_set_title(follower->window, title != nullptr && *title != '\0' ? title : follower->fallback.c_str());
      }),
      follower, +[](gpointer data, GClosure*) { delete static_cast<TitleFollower*>(data); }, GConnectFlags(0));
}

}  // namespace brisalen::platform::gtk
