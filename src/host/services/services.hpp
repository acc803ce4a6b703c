#pragma once
// The host services, registered at start-up in the order opener, dialog, shell, updater, process.
#include <memory>

#include "host/service.hpp"

namespace brisalen::host {

std::unique_ptr<Service> make_opener_service();
std::unique_ptr<Service> make_dialog_service();
std::unique_ptr<Service> make_shell_service();
std::unique_ptr<Service> make_updater_service();
std::unique_ptr<Service> make_process_service();

// Shared by the services.
std::string unknown_command(std::string_view service, std::string_view command);

}  // namespace brisalen::host
