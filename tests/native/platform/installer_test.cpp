/*
 * Checks the command line built to run a downloaded installer: an MSI package through msiexec, an
 * NSIS executable run itself, each with and without relaunching the program afterwards. Also
 * checks the text given for each ShellExecuteW failure code.
 */
#include "platform/installer.hpp"

#include <gtest/gtest.h>

namespace brisalen::platform {
namespace {

TEST(UpdaterInstallerCommand, MsiAndExeCommandLines) {
  // The running program's arguments, one holding a space. MSI joins them into one quoted
  // LAUNCHAPPARGS property, while NSIS passes them as separate words after /ARGS.
  const std::vector<std::string> own_args = {"--profile", "a b"};
  struct Case {
    std::string name;
    InstallerKind kind;
    bool relaunch;
    // The SYSTEMROOT value; when absent, the program is the bare "msiexec.exe".
    std::optional<std::string> system_root;
    std::string program;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"msi relaunching",
       InstallerKind::Msi,
       true,
       "C:\\Windows",
       "C:\\Windows\\System32\\msiexec.exe",
       {"/i", "P", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS=\"--profile a b\""}},
      {"msi without SYSTEMROOT",
       InstallerKind::Msi,
       true,
       std::nullopt,
       "msiexec.exe",
       {"/i", "P", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS=\"--profile a b\""}},
      {"msi not relaunching",
       InstallerKind::Msi,
       false,
       "C:\\Windows",
       "C:\\Windows\\System32\\msiexec.exe",
       {"/i", "P", "/passive", "/promptrestart"}},
      {"exe relaunching",
       InstallerKind::Nsis,
       true,
       "C:\\Windows",
       "P",
       {"/P", "/UPDATE", "/R", "/ARGS", "--profile", "a b"}},
      {"exe not relaunching", InstallerKind::Nsis, false, std::nullopt, "P", {"/P", "/UPDATE"}},
  };
  for (const auto& c : cases) {
    // "P" stands for the installer path and shows where that path lands in each command.
    auto command = installer_command(c.kind, "P", c.relaunch, own_args, c.system_root);
    EXPECT_EQ(command.program, c.program) << c.name;
    EXPECT_EQ(command.args, c.args) << c.name;
  }
  // A quote in the program's arguments must not end the property value early.
  auto quoted = installer_command(InstallerKind::Msi, "P", true, {"--x=\" /qn"}, std::nullopt);
  // The quote is doubled inside the value: --x=" /qn becomes --x="" /qn between the outer quotes,
  // so /qn stays inside the property.
  EXPECT_EQ(quoted.args.back(), "LAUNCHAPPARGS=\"--x=\"\" /qn\"");
}

TEST(UpdaterInstallerCommand, ShellFailureTexts) {
  const std::pair<int, std::string> cases[] = {
      {2, "the system cannot find the file specified"},
      {3, "the system cannot find the path specified"},
      {5, "access to the installer was denied"},
      {8, "the system is out of memory or resources"},
      {26, "a sharing violation occurred"},
      {28, "the DDE transaction failed"},
      {29, "the DDE transaction failed"},
      {30, "the DDE transaction failed"},
      {31, "no application is associated with the installer"},
      {32, "the specified DLL was not found"},
      {14, "ShellExecuteW failed with code 14"},
      {-1, "ShellExecuteW failed with code -1"},
  };
  // Codes 28 to 30 share one text; unlisted codes such as 14, and negative ones, fall back to a
  // text naming the code.
  for (const auto& [code, text] : cases) EXPECT_EQ(shell_failure_text(code), text) << code;
}

}  // namespace
}  // namespace brisalen::platform
