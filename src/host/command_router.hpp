#pragma once
// Routes one call of the page: "plugin:" names through the access check to a host
// service or a built-in group, every other name to the application's dispatcher.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "host/acl.hpp"
#include "host/app_context.hpp"
#include "host/request.hpp"
#include "host/service.hpp"

namespace brisalen::host {

using Dispatcher = std::function<bool(Request&)>;

class CommandRouter {
 public:
  CommandRouter(const AppContext& context, std::vector<std::unique_ptr<Service>>& services, Dispatcher dispatcher);
  // Main thread. Answers the request exactly once, now or later.
  void route(Request request, const Caller& caller);

 private:
  void dispatch(Request request, const Caller& caller);
  void route_plugin(Request request, const Caller& caller);
  const AppContext& context_;
  std::vector<std::unique_ptr<Service>>& services_;
  Dispatcher dispatcher_;
};

// The host's built-in groups ("app", "window", ...): answers what this host supports and
// refuses the rest with a text naming the command.
void handle_builtin(const AppContext& context, std::string_view group, std::string_view command, Request request);

}  // namespace brisalen::host
