#pragma once
// The whole compiled configuration; built once at start-up and only read afterwards.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/embedded_files.hpp"
#include "host/semver.hpp"

namespace brisalen {

struct PackageInfo {
  std::string product_name;
  std::string version;
  host::SemVer semver;
  std::string identifier;
  std::string package_name;
  std::string description;
  std::string authors;
};

struct WindowConfig {
  std::string label;
  std::string url;
  std::string title;
  int width = 800;
  int height = 600;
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

struct SecurityConfig {
  std::optional<std::string> csp;  // none: no policy header, no policy element
  bool asset_protocol_enabled = true;
  std::vector<std::string> asset_scope;  // "**": every path
  bool freeze_prototype = false;
  bool with_global_api = false;
};

struct BuildConfig {
  std::string frontend_dist;
  std::string dev_url;
};

struct BundleConfig {
  std::vector<std::string> icons;
  // The installed web-view runtime is used unless a fixed runtime folder is named.
  std::optional<std::string> fixed_runtime_path;
};

struct UpdaterConfig {
  std::vector<std::string> endpoints;
  std::string pubkey;               // base64 of a minisign public-key file
  bool allow_insecure_transport = false;  // plain http, local demo builds only
};

// One grant of a command: which windows and which kind of page may call it.
struct Grant {
  std::vector<std::string> windows;
  bool local = true;
};

struct PermissionSet {
  std::map<std::string, std::vector<Grant>> allowed;  // "plugin:<service>|<command>"
  std::map<std::string, std::vector<Grant>> denied;
  std::vector<std::string> opener_scope;  // global allowed address patterns of the opener
};

struct AppContext {
  PackageInfo package;
  std::vector<WindowConfig> windows;
  SecurityConfig security;
  BuildConfig build;
  BundleConfig bundle;
  UpdaterConfig updater;
  std::span<const unsigned char> window_icon_png;  // from icons/, compiled in
  host::EmbeddedTable assets;
  PermissionSet permissions;
};

// Generated at build time from config/ and the built interface.
AppContext build_app_context();

}  // namespace brisalen
