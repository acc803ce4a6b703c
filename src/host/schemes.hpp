#pragma once
// The three schemes of the web view: app (the embedded page), ipc (the command bridge)
// and asset (local files shown by <img>).
#include "host/app_context.hpp"
#include "host/command_router.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

inline constexpr const char* kAppOrigin = "app://localhost";

// An answer of the ipc and asset schemes: the content type both as the response's and as a
// header, and Access-Control-Allow-Origin for the application's own page.
platform::SchemeResponse page_response(int status, std::string content_type, Bytes body);

void serve_app_request(const AppContext& context, platform::SchemeRequest request, platform::SchemeReply reply);
void serve_ipc_request(CommandRouter& router, platform::SchemeRequest request, platform::SchemeReply reply);
void serve_asset_request(const AppContext& context, platform::SchemeRequest request, platform::SchemeReply reply);

}  // namespace brisalen::host
