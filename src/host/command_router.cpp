#include "host/command_router.hpp"

#include <fmt/format.h>

namespace brisalen::host {

CommandRouter::CommandRouter(const AppContext& context, std::vector<std::unique_ptr<Service>>& services,
                             Dispatcher dispatcher)
    : context_(context), services_(services), dispatcher_(std::move(dispatcher)) {}

void CommandRouter::route(Request request, const Caller& caller) {
  // A request the page shaped badly must not take the window down: it is refused as text.
  auto responder = request.responder;
  auto name = request.name;
  try {
    dispatch(std::move(request), caller);
  } catch (const std::exception& e) {
    responder.reject_text(fmt::format("Command {} failed: {}", name, e.what()));
  }
}

void CommandRouter::dispatch(Request request, const Caller& caller) {
  if (request.name.starts_with("plugin:")) {
    route_plugin(std::move(request), caller);
    return;
  }
  // The application's own commands stand outside the permission set, but never answer a
  // page that is not the application's own: it could read and upload local files.
  if (!caller.local_origin) {
    request.responder.reject_text(acl_refusal(request.name));
    return;
  }
  if (!dispatcher_ || !dispatcher_(request)) {
    request.responder.reject_text(fmt::format("Command {} not found", request.name));
  }
}

void CommandRouter::route_plugin(Request request, const Caller& caller) {
  if (!command_allowed(context_.permissions, request.name, caller)) {
    request.responder.reject_text(acl_refusal(request.name));
    return;
  }
  std::string_view rest = std::string_view(request.name).substr(std::string_view("plugin:").size());
  auto bar = rest.find('|');
  std::string_view group = rest.substr(0, bar);
  std::string_view command = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  for (auto& service : services_) {
    if (service->name() == group) {
      std::string command_text(command);
      service->handle(command_text, std::move(request));
      return;
    }
  }
  std::string group_text(group), command_text(command);
  handle_builtin(context_, group_text, command_text, std::move(request));
}

}  // namespace brisalen::host
