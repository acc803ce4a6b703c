#pragma once
// The whole compiled configuration; built once at start-up and only read afterwards.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/embedded_files.hpp"
#include "platform/window_options.hpp"
#include "updater/semver.hpp"

namespace brisalen {

struct PackageInfo {
  std::string product_name;
  std::string version;
  updater::SemVer semver;
  std::string identifier;
  std::string package_name;
  std::string description;
  std::string authors;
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
  std::string pubkey;                     // base64 of a minisign public-key file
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
  std::vector<platform::WindowOptions> windows;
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
