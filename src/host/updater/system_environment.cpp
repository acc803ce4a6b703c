// The updater as the program runs it: the platform starts the installer and ends the
// process, or the running program's file is replaced. Kept apart from the service, whose
// suites inject their own environment.
#include "base/temp_folder.hpp"
#include "host/resources.hpp"
#include "host/services/services.hpp"
#include "host/updater/service.hpp"
#include "net/http_client.hpp"
#include "platform/installer.hpp"
#include "platform/platform.hpp"

namespace brisalen::host {

namespace updater {

InstallEnvironment system_install_environment() {
  InstallEnvironment environment;
  environment.program_path = platform::executable_path();
  environment.temp_dir = temp_folder();
  environment.before_exit = [] {};  // the host keeps nothing that must be saved first
  environment.launch = platform::launch_installer;
  environment.exit = [](int code) { platform::exit_now(code); };
  return environment;
}

std::unique_ptr<Service> make_updater_service(std::shared_ptr<ResourceTable> resources) {
  return std::make_unique<UpdaterService>(std::move(resources), this_build_target(), http_fetch(net::kStallLimit),
                                          system_install_environment());
}

}  // namespace updater

std::unique_ptr<Service> make_updater_service() { return updater::make_updater_service(process_resources()); }

}  // namespace brisalen::host
