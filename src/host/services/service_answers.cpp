/*
 * Builds the rejection text for a command a service does not handle.
 */
#include <fmt/format.h>

#include "host/services/services.hpp"

namespace brisalen::host {

std::string unknown_command(std::string_view service, std::string_view command) {
  return fmt::format("Command plugin:{}|{} is not available in this application", service, command);
}

}  // namespace brisalen::host
