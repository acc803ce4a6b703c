/*
 * Answers the "plugin:" groups that no host service claimed. The app group reports package fields,
 * and resources|close releases an id from the process table. Any other command is refused with a
 * text naming the full command.
 */
#include <fmt/format.h>

#include "host/command_router.hpp"
#include "host/resources.hpp"

namespace brisalen::host {

void handle_builtin(const AppContext& context, std::string_view group, std::string_view command, Request request) {
  if (group == "app") {
    if (command == "name") return request.responder.resolve(context.package.product_name);
    if (command == "version") return request.responder.resolve(context.package.version);
    if (command == "identifier") return request.responder.resolve(context.package.identifier);
  }
  if (group == "resources" && command == "close") return close_resource(*process_resources(), std::move(request));
  request.responder.reject_text(fmt::format("Command {} is not available in this application", request.name));
}

}  // namespace brisalen::host
