/*
 * Installs a downloaded update package. On Linux the package yields a new program whose bytes
 * replace the file at the environment's program path. Otherwise it yields an installer that is
 * written into a fresh temporary folder and launched. The process is then ended through the
 * environment. InstallEnvironment supplies the temp folder, program path and the launch,
 * before_exit and exit hooks, and the order write, before_exit, launch, exit is fixed here.
 */
#include "updater/installation.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "base/system_error_text.hpp"
#include "updater/linux_package.hpp"
#include "updater/program_replacement.hpp"

namespace brisalen::updater {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// mkdtemp fills in XXXXXX in place, so each update gets its own folder. On success the written
// file's path is returned.
Result<std::string> write_installer(const Installer& installer, const std::string& temp_dir) {
  std::string folder = (std::filesystem::path(temp_dir) / "brisalen-update-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    return Error{"Failed to create the installer's temporary folder: " + system_error_text(errno)};
  }
  const char* extension = installer.kind == InstallerKind::Msi ? ".msi" : ".exe";
  std::string path = (std::filesystem::path(folder) / (std::string("brisalen-desktop-update") + extension)).string();

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  auto bytes = installer.bytes();
  bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // errno is captured after fopen and fwrite, before fclose can overwrite it.
  int error = errno;
  // release() hands the file to fclose so the deleter does not close it again. A close error only
  // replaces the error when the write itself had succeeded.
  if (file && std::fclose(file.release()) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::error_code ignored;
    // Any failure removes the whole folder, not just the file.
    std::filesystem::remove_all(folder, ignored);
    return Error{"Failed to write the installer: " + system_error_text(error)};
  }
  return path;
}

}  // namespace

Status start_installer(const Installer& installer, bool relaunch, const InstallEnvironment& environment) {
  auto path = write_installer(installer, environment.temp_dir);
  if (!path) return std::move(path).take_error();

  // before_exit runs before the launch, so it also runs when the launch then fails.
  if (environment.before_exit) environment.before_exit();
  if (auto started = environment.launch(installer.kind, *path, relaunch); !started) {
    std::error_code ignored;
    // A failed launch removes the folder that holds the written installer.
    std::filesystem::remove_all(std::filesystem::path(*path).parent_path(), ignored);
    return started;
  }
  // If exit returns, success is still reported.
  environment.exit(0);
  return ok_status();
}

Status install_package(std::span<const std::uint8_t> package, bool relaunch, const UpdateTarget& target,
                       const InstallEnvironment& environment) {
  // The choice depends on target.os alone; relaunch is not used on the Linux path.
  if (target.os == "linux") {
    return read_new_program(package).and_then(
        [&](NewProgram program) { return replace_program(program.bytes(), environment.program_path); });
  }
  return read_installer(package).and_then(
      [&](Installer installer) { return start_installer(installer, relaunch, environment); });
}

}  // namespace brisalen::updater
