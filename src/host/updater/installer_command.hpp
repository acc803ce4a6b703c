#pragma once
// The command line that starts a written installer, and the shell's failure texts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/updater/target.hpp"

namespace brisalen::host::updater {

struct InstallerCommand {
  std::string program;
  std::vector<std::string> args;  // one element per argument; the shell joins them by blanks
};

// `program_args`: the running program's own arguments, handed to the relaunched
// program when `relaunch` is on. `system_root`: the SYSTEMROOT folder, when set.
InstallerCommand installer_command(InstallerKind kind, const std::string& installer_path, bool relaunch,
                                   const std::vector<std::string>& program_args,
                                   const std::optional<std::string>& system_root);

// Why the shell could not start the installer, from its result code (32 or lower).
std::string shell_failure_text(int code);

}  // namespace brisalen::host::updater
