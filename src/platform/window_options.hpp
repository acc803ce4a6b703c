/*
 * Holds one window's configured settings with their defaults. A backend reads the fields it can
 * apply and leaves the rest unused.
 */
#pragma once
// One window's settings as the configuration gives them; the backend applies what its
// window system supports.
#include <optional>
#include <string>

namespace brisalen::platform {

struct WindowOptions {
  std::string label;
  std::string url;
  std::string title;
  // When the configuration gives no size, the window starts at 800 by 600.
  int width = 800;
  int height = 600;
  // Each optional stays unset unless configured. The GTK backend applies min/max sizes and x/y
  // only in complete pairs.
  std::optional<int> min_width, min_height, max_width, max_height, x, y;
  bool center = false;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool visible = true;
  bool focus = true;
  bool focusable = true;
  bool shadow = true;
  bool fullscreen = false;
  bool maximized = false;
  bool transparent = false;
  bool always_on_top = false;
  bool always_on_bottom = false;
  bool skip_taskbar = false;
  bool content_protected = false;
  bool visible_on_all_workspaces = false;
  bool drag_drop_enabled = true;
  bool zoom_hotkeys_enabled = false;
  bool use_https_scheme = false;
  bool incognito = false;
  bool javascript_disabled = false;
};

}  // namespace brisalen::platform
