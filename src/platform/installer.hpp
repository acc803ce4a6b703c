#pragma once
// Starting an update installer the way the desktop shell does: the command line of each
// installer kind, and the shell's failure texts.
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace brisalen::platform {

enum class InstallerKind { Msi, Nsis };

struct InstallerCommand {
  std::string program;
  std::vector<std::string> args;  // one element per argument; the shell joins them by blanks
};

// `program_args`: the running program's own arguments, handed to the relaunched
// program when `relaunch` is on. `system_root`: the SYSTEMROOT folder, when set.
InstallerCommand installer_command(InstallerKind kind, const std::string& installer_path, bool relaunch,
                                   const std::vector<std::string>& program_args,
                                   const std::optional<std::string>& system_root);

// Why the shell could not start a program, from its result code (32 or lower).
std::string shell_failure_text(int code);

// Starts the written installer through the shell with this program's own arguments; the
// error is the shell's failure text. The caller ends the process on success.
Status launch_installer(InstallerKind kind, const std::string& installer_path, bool relaunch);

}  // namespace brisalen::platform
