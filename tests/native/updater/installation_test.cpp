/*
 * Drives the updater's install step through a recording environment, so that nothing is actually
 * launched and the process never exits. On one path the package is written into a new temporary
 * folder, then before_exit, launch and exit run in that order. On the other, a Linux program or a
 * ZIP holding one replaces the running program's file in place, with no events at all. Refused
 * packages, a missing program path and an unwritable folder must leave the old file, its name and
 * its mode untouched. Unwritable-folder cases run on a thread that has dropped its override
 * capabilities.
 */
#include "updater/installation.hpp"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <thread>

#include "updater/signing_kit.hpp"
#include "updater/zip_kit.hpp"

namespace brisalen::updater {
namespace {

namespace fs = std::filesystem;

// Records the start of the installer and the end of the process instead of doing them.
struct RecordingEnvironment {
  // Callback names in call order, so a test can check both which callbacks ran and in what
  // sequence.
  std::vector<std::string> events;
  std::optional<InstallerKind> kind;
  std::string installer_path;
  // Left empty until launch runs, so a test can tell "never launched" apart from a launch with
  // false.
  std::optional<bool> relaunch;
  // What the fake launch returns. Setting an Error makes start_installer take its failure path.
  Status launch_result = ok_status();
  // Stays nullopt unless exit is called, which is how a failed start proves that the process was
  // kept.
  std::optional<int> exit_code;

  // Each lambda captures this, so the recorder must outlive every use of the returned environment.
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

  // The true passed here comes back as the launch's relaunch flag, which the test checks.
  auto started = start_installer(installer, true, recorder.make(scratch.path()));
  ASSERT_TRUE(started.ok()) << started.error();
  // before_exit has to precede launch, and exit comes last.
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"before exit", "launch", "exit"}));
  EXPECT_EQ(recorder.exit_code, 0);
  EXPECT_EQ(recorder.kind, InstallerKind::Msi);
  EXPECT_EQ(recorder.relaunch, true);
  fs::path written = recorder.installer_path;
  EXPECT_EQ(written.extension(), ".msi");
  // The grandparent is the scratch folder, so the installer sits in a fresh subfolder of temp_dir
  // and not directly in it.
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
  // On a failed launch both the written file and its new subfolder are removed, which leaves the
  // scratch folder empty.
  EXPECT_FALSE(fs::exists(recorder.installer_path));
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST(UpdaterInstallation, AnUnwritableTemporaryFolderFailsBeforeAnythingStarts) {
  RecordingEnvironment recorder;
  auto package = updater_testing::msi_package();
  Installer installer{InstallerKind::Msi, package, std::nullopt};
  // The temporary folder's parent does not exist, so creating the subfolder fails before
  // before_exit runs.
  auto started = start_installer(installer, true, recorder.make("/nonexistent/brisalen"));
  ASSERT_FALSE(started.ok());
  EXPECT_TRUE(started.error().starts_with("Failed to create the installer's temporary folder: ")) << started.error();
  EXPECT_TRUE(recorder.events.empty());
}

// Has no installer kind, as on Linux, where the package is a program and not an installer.
const UpdateTarget kLinux{"linux", "x86_64", std::nullopt};

// A folder holding an old program, as an installation beside the running one finds it.
struct ProgramFolder {
  updater_testing::ScratchFolder scratch;
  fs::path folder = scratch.path() / "app";
  fs::path program = folder / "brisalen-desktop";
  std::string old_program;

  // Writes the old program with mode 0755, so the tests can check that an update keeps that mode.
  ProgramFolder() {
    fs::create_directory(folder);
    const auto old = updater_testing::elf_program("version 0.1.1");
    old_program.assign(old.begin(), old.end());
    updater_testing::write_bytes(program, old);
    fs::permissions(program, fs::perms(0755));
  }
  // Lists only the immediate entries of the program's folder, which shows whether any temporary or
  // extra file was left beside the program.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
    return found;
  }
};

// Root writes into any folder; this thread gives up the capabilities that allow it (they are
// per thread), so a read-only folder refuses the step as it refuses anyone else.
template <class Step>
auto as_an_ordinary_user(Step step) {
  // Held in an optional because the step's result type need not be default-constructible, and it
  // is filled on the other thread.
  std::optional<decltype(step())> result;
  std::thread thread([&] {
    // Version 3 of the capability interface uses two 32-bit words per set, hence the two-element
    // data array. Pid 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    ::syscall(SYS_capget, &header, data);
    // Bit cap % 32 is cleared in word cap / 32. For example, a capability numbered 33 would clear
    // bit 1 of data[1].
    for (unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      data[cap / 32].effective &= ~(1u << (cap % 32));
    ::syscall(SYS_capset, &header, data);
    result.emplace(step());
  });
  // Joining before reading result makes the write on the thread visible here and ensures that
  // result was filled.
  thread.join();
  return std::move(*result);
}

TEST(UpdaterLinuxInstallation, TheNewProgramReplacesTheOldOneInOneStep) {
  ProgramFolder app;
  RecordingEnvironment recorder;
  auto environment = recorder.make(app.scratch.path());
  environment.program_path = app.program.string();
  // What the running process holds on to: its own file, open from before the update.
  std::ifstream running(app.program, std::ios::binary);
  const auto update = updater_testing::elf_program("version 0.1.2");

  // On Linux no launch or exit callback runs. The program file is swapped and the call returns.
  auto installed = install_package(update, true, kLinux, environment);
  ASSERT_TRUE(installed.ok()) << installed.error();
  EXPECT_TRUE(recorder.events.empty()) << "nothing is started and the process goes on";
  EXPECT_EQ(updater_testing::read_text(app.program), std::string(update.begin(), update.end()));
  EXPECT_EQ(fs::status(app.program).permissions(), fs::perms(0755));
  // Only the program's name remains in the folder, so no temporary file was left behind.
  EXPECT_EQ(app.names(), (std::set<std::string>{"brisalen-desktop"}));
  const std::string old_image{std::istreambuf_iterator<char>(running), std::istreambuf_iterator<char>()};
  EXPECT_EQ(old_image, app.old_program);
}

// Inside a ZIP archive the program is found by what it is, never by its name, and it is
// installed as a bare program is: nothing is written from an entry's name.
TEST(UpdaterLinuxInstallation, AZipHoldingTheOneProgramInstallsIt) {
  const auto update = updater_testing::elf_program("version 0.1.2");
  const std::string program_text(update.begin(), update.end());
  const struct {
    const char* label;
    std::vector<std::pair<std::string, std::string>> entries;
  } cases[] = {
      {"beside other files", {{"README.txt", "notes"}, {"bin/", ""}, {"bin/brisalen-desktop", program_text}}},
      {"under any name", {{"Brisalen.exe", program_text}, {"setup.msi", "\xD0\xCF\x11\xE0 not ours"}}},
      {"under a name that leaves the folder", {{"../x", program_text}}},
  };
  for (const auto& c : cases) {
    ProgramFolder app;
    // The two places a "../x" entry could land if it were written by name: beside the app folder,
    // and above the current directory.
    const fs::path escapes[] = {app.scratch.path() / "x", fs::current_path().parent_path() / "x"};
    std::vector<bool> existed;
    // Records whether each path already existed, using symlink_status so a dangling link counts,
    // so the check compares against the prior state instead of assuming absence.
    for (const auto& path : escapes) existed.push_back(fs::exists(fs::symlink_status(path)));
    RecordingEnvironment recorder;
    auto environment = recorder.make(app.scratch.path());
    environment.program_path = app.program.string();
    const auto zip = updater_testing::zip_archive(app.scratch.path(), c.entries);
    // Removes archive.zip from the scratch folder. Otherwise the listing below, which expects only
    // "app", would count it.
    fs::remove(app.scratch.path() / "archive.zip");

    auto installed = install_package(zip, true, kLinux, environment);
    ASSERT_TRUE(installed.ok()) << c.label << ": " << installed.error();
    EXPECT_EQ(updater_testing::read_text(app.program), program_text) << c.label;
    EXPECT_EQ(fs::status(app.program).permissions(), fs::perms(0755)) << c.label;
    EXPECT_EQ(app.names(), (std::set<std::string>{"brisalen-desktop"})) << c.label;
    std::set<std::string> beside;
    // Nothing taken from the archive may appear beside the program's folder.
    for (const auto& entry : fs::directory_iterator(app.scratch.path())) beside.insert(entry.path().filename());
    EXPECT_EQ(beside, (std::set<std::string>{"app"})) << c.label;
    for (std::size_t i = 0; i < std::size(escapes); ++i) {
      EXPECT_EQ(fs::exists(fs::symlink_status(escapes[i])), existed[i]) << c.label << ": " << escapes[i];
    }
    EXPECT_TRUE(recorder.events.empty()) << c.label;
  }
}

TEST(UpdaterLinuxInstallation, WhatCannotBeInstalledLeavesEverythingAsItWas) {
  updater_testing::ScratchFolder zips;
  const auto program = updater_testing::elf_program("version 0.1.2");
  const std::string program_text(program.begin(), program.end());
  // A program whose header names a different processor, built by overwriting e_machine in this
  // machine's own header.
  const auto foreign = updater_testing::elf_program_with(offsetof(Elf64_Ehdr, e_machine),
                                                         updater_testing::another_machine(), "version 0.1.2");
  auto zip = [&](const std::vector<std::pair<std::string, std::string>>& entries) {
    return updater_testing::zip_archive(zips.path(), entries);
  };
  const std::string not_found = "binary for the current target not found in the archive";
  const struct {
    const char* label;
    std::vector<std::uint8_t> package;
    bool read_only_folder;
    bool program_known;
    std::string error;  // "{folder}" stands for the program's folder
  } cases[] = {
      {"an .msi package", updater_testing::msi_package(), false, true, "invalid updater binary format"},
      {"an .exe installer", updater_testing::bytes_of("MZ setup"), false, true, "invalid updater binary format"},
      {"a folder installed for the whole system", updater_testing::elf_program("version 0.1.2"), true, true,
       "Failed to install the update: the program's folder {folder} cannot be written: Permission denied (os error "
       "13)"},
      {"no known program file", updater_testing::elf_program("version 0.1.2"), false, false,
       "Failed to install the update: the program's own file is not known"},
      {"a program for another processor", foreign, false, true, "invalid updater binary format"},
      {"a program of the other word size",
       updater_testing::elf_program_with(EI_CLASS, __SIZEOF_POINTER__ == 8 ? ELFCLASS32 : ELFCLASS64), false, true,
       "invalid updater binary format"},
      {"an object file, not a program", updater_testing::elf_program_with(offsetof(Elf64_Ehdr, e_type), ET_REL), false,
       true, "invalid updater binary format"},
      {"the ELF magic alone",
       updater_testing::bytes_of("\x7F"
                                 "ELF version 0.1.2"),
       false, true, "invalid updater binary format"},
      {"a ZIP without the program", zip({{"README.txt", "notes"}, {"setup.exe", "MZ setup"}}), false, true, not_found},
      {"a ZIP holding only a program for another processor",
       zip({{"brisalen-desktop", {foreign.begin(), foreign.end()}}}), false, true, not_found},
      {"a ZIP holding two programs", zip({{"a/brisalen-desktop", program_text}, {"b/brisalen-desktop", program_text}}),
       false, true, not_found},
      {"an empty ZIP", updater_testing::bytes_of(std::string("PK\x05\x06", 4) + std::string(18, '\0')), false, true,
       not_found},
  };
  // Each case gets a fresh folder and recorder, so one refusal cannot affect the next.
  for (const auto& c : cases) {
    ProgramFolder app;
    RecordingEnvironment recorder;
    auto environment = recorder.make(app.scratch.path());
    if (c.program_known) environment.program_path = app.program.string();
    // Mode 0555 denies writes only to a thread without the override capabilities, hence the call
    // through as_an_ordinary_user.
    if (c.read_only_folder) fs::permissions(app.folder, fs::perms(0555));
    auto installed = as_an_ordinary_user([&] { return install_package(c.package, true, kLinux, environment); });
    // Restored before any ASSERT can return early, so ScratchFolder can still remove the folder
    // afterwards.
    fs::permissions(app.folder, fs::perms(0755));
    ASSERT_FALSE(installed.ok()) << c.label;
    std::string expected = c.error;
    // Replaces the 8-character "{folder}" with the real path, for example giving "… folder
    // /tmp/…/app cannot be written …".
    if (auto at = expected.find("{folder}"); at != std::string::npos) expected.replace(at, 8, app.folder.string());
    EXPECT_EQ(installed.error(), expected) << c.label;
    // Every refusal leaves the old bytes, the single name and no launch or exit.
    EXPECT_EQ(updater_testing::read_text(app.program), app.old_program) << c.label;
    EXPECT_EQ(app.names(), (std::set<std::string>{"brisalen-desktop"})) << c.label;
    EXPECT_TRUE(recorder.events.empty()) << c.label;
  }
}

}  // namespace
}  // namespace brisalen::updater
