#pragma once
// Starting a verified installer: written into a new temporary folder, started through
// the shell, then the process ends so the installer can replace the program.
#include <functional>
#include <string>

#include "base/result.hpp"
#include "host/updater/package_kind.hpp"

namespace brisalen::host::updater {

struct InstallEnvironment {
  std::string temp_dir;
  std::function<void()> before_exit;  // the host's clean-up before the process ends
  // Starts the written installer (the platform's launch_installer); the error is the
  // shell's failure text.
  std::function<Status(InstallerKind kind, const std::string& installer_path, bool relaunch)> launch;
  std::function<void(int code)> exit;  // ends the process; a test's stand-in may return
};

// Blocking. Success means the installer started and `exit` was called: nobody answers
// the page any more.
Status start_installer(const Installer& installer, bool relaunch, const InstallEnvironment& environment);

}  // namespace brisalen::host::updater
