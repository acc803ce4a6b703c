#include "host/updater/installation.hpp"

#include <gtest/gtest.h>

#include "updater/signing_kit.hpp"

namespace brisalen::host::updater {
namespace {

namespace fs = std::filesystem;

// Records the start of the installer and the end of the process instead of doing them.
struct RecordingEnvironment {
  std::vector<std::string> events;
  std::optional<InstallerKind> kind;
  std::string installer_path;
  std::optional<bool> relaunch;
  Status launch_result = ok_status();
  std::optional<int> exit_code;

  InstallEnvironment make(const fs::path& temp_dir) {
    InstallEnvironment environment;
    environment.temp_dir = temp_dir.string();
    environment.before_exit = [this] { events.push_back("before exit"); };
    environment.launch = [this](InstallerKind k, const std::string& path, bool again) {
      events.push_back("launch");
      kind = k;
      installer_path = path;
      relaunch = again;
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
  EXPECT_EQ(recorder.kind, InstallerKind::Msi);
  EXPECT_EQ(recorder.relaunch, true);
  fs::path written = recorder.installer_path;
  EXPECT_EQ(written.extension(), ".msi");
  EXPECT_EQ(written.parent_path().parent_path(), scratch.path());
  EXPECT_EQ(updater_testing::read_text(written), std::string(package.begin(), package.end()));
}

TEST(UpdaterInstallation, AFailedStartKeepsTheProcessAndRemovesTheFile) {
  updater_testing::ScratchFolder scratch;
  RecordingEnvironment recorder;
  recorder.launch_result = Error{"no application is associated with the installer"};
  auto package = updater_testing::bytes_of("MZ setup");
  Installer installer{InstallerKind::Nsis, package, std::nullopt};

  auto started = start_installer(installer, false, recorder.make(scratch.path()));
  ASSERT_FALSE(started.ok());
  EXPECT_EQ(started.error(), "no application is associated with the installer");
  EXPECT_EQ(recorder.exit_code, std::nullopt);
  EXPECT_EQ(recorder.kind, InstallerKind::Nsis);
  EXPECT_EQ(recorder.relaunch, false);
  EXPECT_EQ(fs::path(recorder.installer_path).extension(), ".exe");
  EXPECT_FALSE(fs::exists(recorder.installer_path));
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
