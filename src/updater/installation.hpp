#pragma once
// Installing a verified package. Windows: the installer is written into a new temporary
// folder and started through the shell, then the process ends so the installer can replace
// the program. Linux: the package is the new program (bare or inside a ZIP archive) and
// replaces the running one's file; the process goes on, and the page's restart starts the
// new version.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/result.hpp"
#include "updater/package_kind.hpp"
#include "updater/target.hpp"

namespace brisalen::updater {

struct InstallEnvironment {
  std::string program_path;  // the running program's file, replaced on Linux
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

// Blocking. Installs the package the way `target`'s system does: through start_installer on
// Windows, by replacing the program on Linux (where success returns and `relaunch` is left
// to the page's restart). A package this system cannot install fails before anything is
// written: "invalid updater binary format", or for a ZIP archive without the one binary
// this system needs, "binary for the current target not found in the archive".
Status install_package(std::span<const std::uint8_t> package, bool relaunch, const UpdateTarget& target,
                       const InstallEnvironment& environment);

}  // namespace brisalen::updater
