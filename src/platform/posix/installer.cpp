/*
 * Builds the command line that starts a Windows update installer and runs it through shell_open,
 * turning the shell's numeric failure codes into text. For MSI the program is msiexec and the
 * package path is an argument; for NSIS the installer itself is the program. launch_installer
 * reads SYSTEMROOT and the running program's arguments, passes them to installer_command, and
 * hands the resulting program and argument list to shell_open.
 */
#include "platform/installer.hpp"

#include <fmt/format.h>

#include <cstdlib>

#include "platform/platform.hpp"

namespace brisalen::platform {

namespace {

// Single blanks between parts, with no quoting added; an empty list gives an empty string.
std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}

// Inside a quoted msiexec property value a quote is written twice; a lone one would
// end the value and turn the rest into installer options.
std::string msi_property_value(const std::string& value) {
  std::string out;
  for (char c : value) {
    out += c;
    // For example a"b becomes a""b.
    if (c == '"') out += '"';
  }
  return out;
}

}  // namespace

InstallerCommand installer_command(InstallerKind kind, const std::string& installer_path, bool relaunch,
                                   const std::vector<std::string>& program_args,
                                   const std::optional<std::string>& system_root) {
  InstallerCommand command;
  if (kind == InstallerKind::Msi) {
    // Without SYSTEMROOT the bare name is left to the shell's search.
    command.program = system_root ? *system_root + "\\System32\\msiexec.exe" : "msiexec.exe";
    command.args = {"/i", installer_path, "/passive", "/promptrestart"};
    if (relaunch) {
      command.args.push_back("AUTOLAUNCHAPP=True");
      // All program arguments form one quoted property value. Arguments {--x, a"b} give
      // LAUNCHAPPARGS="--x a""b".
      command.args.push_back(fmt::format("LAUNCHAPPARGS=\"{}\"", msi_property_value(join(program_args))));
    }
  } else {
    command.program = installer_path;
    command.args = {"/P", "/UPDATE"};
    if (relaunch) {
      command.args.push_back("/R");
      command.args.push_back("/ARGS");
      // The NSIS installer gets the arguments as separate entries after /ARGS.
      command.args.insert(command.args.end(), program_args.begin(), program_args.end());
    }
  }
  return command;
}

std::string shell_failure_text(int code) {
  switch (code) {
    // Codes 0 and 8 share one text.
    case 0:
    case 8: return "the system is out of memory or resources";
    case 2: return "the system cannot find the file specified";
    case 3: return "the system cannot find the path specified";
    case 5: return "access to the installer was denied";
    case 11: return "the installer is not a valid program";
    case 26: return "a sharing violation occurred";
    case 27: return "the file association is incomplete or invalid";
    case 28:
    case 29:
    case 30: return "the DDE transaction failed";
    case 31: return "no application is associated with the installer";
    case 32: return "the specified DLL was not found";
    // A code with no text of its own, such as 4, is reported by number.
    default: return fmt::format("ShellExecuteW failed with code {}", code);
  }
}

Status launch_installer(InstallerKind kind, const std::string& installer_path, bool relaunch) {
  std::optional<std::string> system_root;
  // When SYSTEMROOT is unset, system_root stays empty and msiexec is found by name.
  if (const char* root = std::getenv("SYSTEMROOT")) system_root = root;
  auto command = installer_command(kind, installer_path, relaunch, command_line_args(), system_root);
  return shell_open(command.program, command.args);
}

}  // namespace brisalen::platform
