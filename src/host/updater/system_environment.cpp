// The updater as the program runs it. Kept apart from the service so the test suites,
// which inject their own environment, never pull in the platform's process functions.
#include <cstdlib>

#include "host/resources.hpp"
#include "host/services/services.hpp"
#include "host/updater/service.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

namespace updater {

InstallEnvironment system_install_environment() {
  InstallEnvironment environment;
  environment.temp_dir = platform::temp_dir();
  environment.program_args = platform::command_line_args();
  if (const char* root = std::getenv("SYSTEMROOT")) environment.system_root = root;
  environment.before_exit = [] {};  // the host keeps nothing that must be saved first
  environment.launch = [](const std::string& program, const std::vector<std::string>& args) {
    return platform::shell_open(program, args);
  };
  environment.exit = [](int code) { platform::exit_now(code); };
  return environment;
}

std::unique_ptr<Service> make_updater_service(std::shared_ptr<ResourceTable> resources) {
  return std::make_unique<UpdaterService>(std::move(resources), this_build_target(), http_get,
                                          system_install_environment());
}

}  // namespace updater

std::unique_ptr<Service> make_updater_service() { return updater::make_updater_service(process_resources()); }

}  // namespace brisalen::host
