#include "host/updater/installation.hpp"

#include <gtest/gtest.h>

#include "host/updater/installer_command.hpp"
#include "updater/signing_kit.hpp"

namespace brisalen::host::updater {
namespace {

namespace fs = std::filesystem;

TEST(UpdaterInstallerCommand, MsiAndExeCommandLines) {
  const std::vector<std::string> own_args = {"--profile", "a b"};
  struct Case {
    std::string name;
    InstallerKind kind;
    bool relaunch;
    std::optional<std::string> system_root;
    std::string program;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"msi relaunching", InstallerKind::Msi, true, "C:\\Windows", "C:\\Windows\\System32\\msiexec.exe",
       {"/i", "P", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS=\"--profile a b\""}},
      {"msi without SYSTEMROOT", InstallerKind::Msi, true, std::nullopt, "msiexec.exe",
       {"/i", "P", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS=\"--profile a b\""}},
      {"msi not relaunching", InstallerKind::Msi, false, "C:\\Windows", "C:\\Windows\\System32\\msiexec.exe",
       {"/i", "P", "/passive", "/promptrestart"}},
      {"exe relaunching", InstallerKind::Nsis, true, "C:\\Windows", "P",
       {"/P", "/UPDATE", "/R", "/ARGS", "--profile", "a b"}},
      {"exe not relaunching", InstallerKind::Nsis, false, std::nullopt, "P", {"/P", "/UPDATE"}},
  };
  for (const auto& c : cases) {
    auto command = installer_command(c.kind, "P", c.relaunch, own_args, c.system_root);
    EXPECT_EQ(command.program, c.program) << c.name;
    EXPECT_EQ(command.args, c.args) << c.name;
  }
  // A quote in the program's arguments must not end the property value early.
  auto quoted = installer_command(InstallerKind::Msi, "P", true, {"--x=\" /qn"}, std::nullopt);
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
  for (const auto& [code, text] : cases) EXPECT_EQ(shell_failure_text(code), text) << code;
}

// Records the start of the installer and the end of the process instead of doing them.
struct RecordingEnvironment {
  std::vector<std::string> events;
  std::string program;
  std::vector<std::string> args;
  int launch_result = 42;
  std::optional<int> exit_code;

  InstallEnvironment make(const fs::path& temp_dir) {
    InstallEnvironment environment;
    environment.temp_dir = temp_dir.string();
    environment.program_args = {"--automation"};
    environment.system_root = "C:\\Windows";
    environment.before_exit = [this] { events.push_back("before exit"); };
    environment.launch = [this](const std::string& p, const std::vector<std::string>& a) {
      events.push_back("launch");
      program = p;
      args = a;
      return launch_result;
    };
    environment.exit = [this](int code) {
      events.push_back("exit");
      exit_code = code;
    };
    return environment;
  }
};

TEST(UpdaterInstallation, WritesTheInstallerIntoANewFolderThenStartsItAndEnds) {
  updater_testing::ScratchFolder scratch;
  RecordingEnvironment recorder;
  auto package = updater_testing::msi_package("release 0.1.2");
  Installer installer{InstallerKind::Msi, package, std::nullopt};

  auto started = start_installer(installer, true, recorder.make(scratch.path()));
  ASSERT_TRUE(started.ok()) << started.error();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"before exit", "launch", "exit"}));
  EXPECT_EQ(recorder.exit_code, 0);
  EXPECT_EQ(recorder.program, "C:\\Windows\\System32\\msiexec.exe");
  ASSERT_EQ(recorder.args.size(), 6u);
  fs::path written = recorder.args[1];
  EXPECT_EQ(written.extension(), ".msi");
  EXPECT_EQ(written.parent_path().parent_path(), scratch.path());
  EXPECT_EQ(updater_testing::read_text(written), std::string(package.begin(), package.end()));
  EXPECT_EQ(recorder.args[5], "LAUNCHAPPARGS=\"--automation\"");
}

TEST(UpdaterInstallation, AFailedStartKeepsTheProcessAndRemovesTheFile) {
  updater_testing::ScratchFolder scratch;
  RecordingEnvironment recorder;
  recorder.launch_result = 31;
  auto package = updater_testing::bytes_of("MZ setup");
  Installer installer{InstallerKind::Nsis, package, std::nullopt};

  auto started = start_installer(installer, false, recorder.make(scratch.path()));
  ASSERT_FALSE(started.ok());
  EXPECT_EQ(started.error(), "no application is associated with the installer");
  EXPECT_EQ(recorder.exit_code, std::nullopt);
  EXPECT_EQ(fs::path(recorder.program).extension(), ".exe");
  EXPECT_EQ(recorder.args, (std::vector<std::string>{"/P", "/UPDATE"}));
  EXPECT_FALSE(fs::exists(recorder.program));
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST(UpdaterInstallation, AnUnwritableTemporaryFolderFailsBeforeAnythingStarts) {
  RecordingEnvironment recorder;
  auto package = updater_testing::msi_package();
  Installer installer{InstallerKind::Msi, package, std::nullopt};
  auto started = start_installer(installer, true, recorder.make("/nonexistent/brisalen"));
  ASSERT_FALSE(started.ok());
  EXPECT_TRUE(started.error().starts_with("Failed to create the installer's temporary folder: ")) << started.error();
  EXPECT_TRUE(recorder.events.empty());
}

}  // namespace
}  // namespace brisalen::host::updater
