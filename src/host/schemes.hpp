#pragma once
// The three schemes of the web view: app (the embedded page), ipc (the command bridge)
// and asset (local files shown by <img>).
#include "host/app_context.hpp"
#include "host/command_router.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

inline constexpr const char* kAppOrigin = "app://localhost";

void serve_app_request(const AppContext& context, platform::SchemeRequest request, platform::SchemeReply reply);
void serve_ipc_request(CommandRouter& router, platform::SchemeRequest request, platform::SchemeReply reply);
void serve_asset_request(const AppContext& context, platform::SchemeRequest request, platform::SchemeReply reply);

// The path of an address ("scheme://host/path?query#fragment" → "/path"), still encoded.
std::string uri_path(std::string_view uri);

}  // namespace brisalen::host
