#pragma once
// Starting a verified installer: written into a new temporary folder, started through
// the shell, then the process ends so the installer can replace the program.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/result.hpp"
#include "host/updater/package_kind.hpp"

namespace brisalen::host::updater {

struct InstallEnvironment {
  std::string temp_dir;
  std::vector<std::string> program_args;   // the running program's own arguments
  std::optional<std::string> system_root;  // SYSTEMROOT, when set
  std::function<void()> before_exit;       // the host's clean-up before the process ends
  // Starts a program as the shell's "open" does: above 32 on success, else the shell's code.
  std::function<int(const std::string& program, const std::vector<std::string>& args)> launch;
  std::function<void(int code)> exit;  // ends the process; returns only in tests
};

// Blocking. Success means the installer started and `exit` was called: nobody answers
// the page any more.
Status start_installer(const Installer& installer, bool relaunch, const InstallEnvironment& environment);

}  // namespace brisalen::host::updater
