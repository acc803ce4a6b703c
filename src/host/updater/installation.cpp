/*
 * Installs a downloaded installer. write_installer puts its bytes into a new folder under
 * temp_dir. start_installer runs before_exit, launches the file with the command from
 * installer_command, and ends the process if the launch succeeds; if it fails, the folder is
 * removed and the shell's failure text is returned.
 */
#include "host/updater/installation.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "host/updater/installer_command.hpp"

namespace brisalen::host::updater {

namespace {

std::string os_error_text(int code) { return fmt::format("{} (os error {})", std::strerror(code), code); }

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

Result<std::string> write_installer(const Installer& installer, const std::string& temp_dir) {
  std::string folder = (std::filesystem::path(temp_dir) / "brisalen-update-XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, which is why the string's own buffer is passed.
  if (::mkdtemp(folder.data()) == nullptr) {
    return Error{"Failed to create the installer's temporary folder: " + os_error_text(errno)};
  }
  // Any kind other than Msi is written with ".exe".
  const char* extension = installer.kind == InstallerKind::Msi ? ".msi" : ".exe";
  std::string path = (std::filesystem::path(folder) / (std::string("brisalen-desktop-update") + extension)).string();

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  auto bytes = installer.bytes();
  bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  // errno is saved right after the write, because fclose may change it.
  int error = errno;
  // release() stops the unique_ptr from closing the file a second time. A close error is recorded
  // only when the write itself succeeded, so the first failure's errno is reported.
  if (file && std::fclose(file.release()) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::error_code ignored;
    // The whole temporary folder is removed, not just the file.
    std::filesystem::remove_all(folder, ignored);
    return Error{"Failed to write the installer: " + os_error_text(error)};
  }
  return path;
}

}  // namespace

Status start_installer(const Installer& installer, bool relaunch, const InstallEnvironment& environment) {
  auto path = write_installer(installer, environment.temp_dir);
  if (!path) return std::move(path).take_error();

  // It runs before the launch, because a successful start ends the process below.
  if (environment.before_exit) environment.before_exit();
  auto command = installer_command(installer.kind, *path, relaunch, environment.program_args, environment.system_root);
  int code = environment.launch(command.program, command.args);
  // Codes above 32 mean the installer started; 32 or lower go to shell_failure_text.
  if (code > 32) {
    environment.exit(0);
    // This is reached only when environment.exit returns.
    return ok_status();
  }
  std::error_code ignored;
  // The parent of the installer path is the folder that write_installer created.
  std::filesystem::remove_all(std::filesystem::path(*path).parent_path(), ignored);
  return Error{shell_failure_text(code)};
}

}  // namespace brisalen::host::updater
