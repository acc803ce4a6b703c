// The window's settings, its icon, and what the page may not do to it.
#include <gdk/gdkkeysyms.h>

#include <cstring>

#include "platform/gtk/gtk_platform.hpp"

namespace brisalen::platform::gtk {

// Each setting is applied straight to the GTK window in order; the icon comes last, and an empty
// span keeps the default icon.
void apply_window_options(GtkWindow* window, const WindowOptions& config, std::span<const unsigned char> icon_png) {
  gtk_window_set_title(window, config.title.c_str());
  gtk_window_set_default_size(window, config.width, config.height);
  GdkGeometry hints{};
  int mask = 0;
  // A minimum or maximum is applied only when both its width and height are set, and one side
  // alone is dropped. Each applied pair adds its flag to the mask, so with neither pair set no
  // geometry hints are sent.
  if (config.min_width && config.min_height) {
    hints.min_width = *config.min_width;
    hints.min_height = *config.min_height;
    mask |= GDK_HINT_MIN_SIZE;
  }
  if (config.max_width && config.max_height) {
    hints.max_width = *config.max_width;
    hints.max_height = *config.max_height;
    mask |= GDK_HINT_MAX_SIZE;
  }
  if (mask != 0) gtk_window_set_geometry_hints(window, nullptr, &hints, static_cast<GdkWindowHints>(mask));
  gtk_window_set_resizable(window, config.resizable);
  gtk_window_set_decorated(window, config.decorations);
  gtk_window_set_deletable(window, config.closable);
  gtk_window_set_position(window, config.center ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  // An explicit position needs both x and y, and is requested after the centering policy has been
  // chosen.
  if (config.x && config.y) gtk_window_move(window, *config.x, *config.y);
  gtk_window_set_keep_above(window, config.always_on_top);
  gtk_window_set_keep_below(window, config.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window, config.skip_taskbar);
  gtk_window_set_accept_focus(window, config.focusable);
  // Maximize, fullscreen and stick are only called when on; a false value never undoes a state the
  // window already has.
  if (config.maximized) gtk_window_maximize(window);
  if (config.fullscreen) gtk_window_fullscreen(window);
  if (config.visible_on_all_workspaces) gtk_window_stick(window);

  if (!icon_png.empty()) {
    // The loader is told the bytes are PNG. The GError arguments are null, so truncated or non-PNG
    // data just leaves the default icon and reports nothing.
    gobject_ptr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    if (loader && gdk_pixbuf_loader_write(loader.get(), icon_png.data(), icon_png.size(), nullptr) &&
        gdk_pixbuf_loader_close(loader.get(), nullptr)) {
      // After a successful close the loader can still yield no pixbuf; the icon then stays unset.
      if (GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader.get())) gtk_window_set_icon(window, icon);
    }
  }
}

void keep_zoom_keys_from_page(GtkWidget* window) {
  // The handler runs before the window's own key handling passes the event to the focused web
  // view. Returning TRUE ends the emission there, so the page never sees the zoom shortcut.
  g_signal_connect(window, "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer) -> gboolean {
                     // Only Control combinations are looked at, and other modifiers alongside
                     // Control do not matter. Ctrl+Shift+= arrives as the plus keyval on layouts
                     // that shift = to + and is swallowed too.
                     if ((key->state & GDK_CONTROL_MASK) == 0) return FALSE;
                     switch (key->keyval) {
                       case GDK_KEY_plus:
                       case GDK_KEY_equal:
                       case GDK_KEY_minus:
                       case GDK_KEY_0:
                       case GDK_KEY_KP_Add:
                       case GDK_KEY_KP_Subtract:
                       // Both the main-row keys and their keypad counterparts are consumed.
                       case GDK_KEY_KP_0: return TRUE;
                       // Every other Control combination reaches the page unchanged.
                       default: return FALSE;
                     }
                   }),
                   nullptr);
}

// page_origin becomes raw user data with no destroy notify, so the string must outlive the view.
void keep_navigation_in_app(WebKitWebView* view, const std::string* page_origin) {
  // The window only ever shows the application's own page: a dropped file or a link can
  // neither replace it nor put a foreign page (another app:// host among them) next to the
  // command bridge.
  g_signal_connect(view, "decide-policy",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer data) -> gboolean {
                     // Requests for a new window, such as target=_blank links or window.open, are
                     // refused instead of opened.
                     if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
                       webkit_policy_decision_ignore(decision);
                       return TRUE;
                     }
                     // Every other decision type, such as responses, is left to WebKit's default
                     // handling.
                     if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
                     auto* action = webkit_navigation_policy_decision_get_navigation_action(
                         WEBKIT_NAVIGATION_POLICY_DECISION(decision));
                     const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
                     const auto* allowed = static_cast<const std::string*>(data);
                     // Returning FALSE lets WebKit proceed. Only addresses whose origin_of equals
                     // the page's origin, and about:blank, get through.
                     if (uri != nullptr && (origin_of(uri) == *allowed || std::strcmp(uri, "about:blank") == 0)) {
                       return FALSE;
                     }
                     // A null URI ends here too and is ignored.
                     webkit_policy_decision_ignore(decision);
                     return TRUE;
                   }),
                   const_cast<std::string*>(page_origin));
}

}  // namespace brisalen::platform::gtk
