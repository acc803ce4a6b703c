/*
 * Wires the updater to the real machine. The installation environment takes its program path,
 * installer launch and process exit from the platform layer, and fetches go through http_fetch
 * with the network's stall limit.
 */
#include "updater/system_environment.hpp"

#include "base/temp_folder.hpp"
#include "net/http_client.hpp"
#include "platform/installer.hpp"
#include "platform/platform.hpp"

namespace brisalen::updater {

InstallEnvironment system_install_environment() {
  InstallEnvironment environment;
  environment.program_path = platform::executable_path();
  environment.temp_dir = temp_folder();
  environment.before_exit = [] {};  // the host keeps nothing that must be saved first
  environment.launch = platform::launch_installer;
  environment.exit = [](int code) { platform::exit_now(code); };
  return environment;
}

Fetch system_fetch() { return http_fetch(net::kStallLimit); }

}  // namespace brisalen::updater
