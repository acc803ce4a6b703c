// Process facilities on POSIX systems: no window system involved.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "base/fatal_report.hpp"
#include "base/system_error_text.hpp"
#include "base/whole_file.hpp"
#include "platform/installer.hpp"
#include "platform/platform.hpp"

extern char** environ;

namespace brisalen::platform {

namespace {

std::vector<std::string> read_cmdline() {
  auto bytes = read_whole_file("/proc/self/cmdline");
  std::string all = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < all.size()) {
    auto end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    parts.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Starts the program in a new session through a short-lived intermediate child, so it
// outlives us and is never our zombie. Returns 0 or the errno of the failed start.
int spawn_detached(const std::string& program, const std::vector<std::string>& args) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  pid_t child = fork();
  if (child < 0) {
    int err = errno;
    close(report[0]);
    close(report[1]);
    return err;
  }
  if (child == 0) {
    close(report[0]);
    setsid();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t grandchild = 0;
    int err = program.find('/') == std::string::npos
                  ? posix_spawnp(&grandchild, program.c_str(), &actions, nullptr, argv.data(), environ)
                  : posix_spawn(&grandchild, program.c_str(), &actions, nullptr, argv.data(), environ);
    ssize_t written = write(report[1], &err, sizeof err);
    (void)written;
    _exit(0);
  }
  close(report[1]);
  int err = 0;
  ssize_t got = read(report[0], &err, sizeof err);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got != sizeof err) return EIO;
  return err;
}

}  // namespace

long process_id() { return static_cast<long>(getpid()); }

std::string executable_path() {
  // Read once: after an update has renamed a new program over ours, the link names the
  // replaced file (" (deleted)"), while the path we were started from holds the new one.
  static const std::string path = [] {
    std::error_code ec;
    auto link = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : link.string();
  }();
  return path;
}

std::vector<std::string> command_line_args() {
  auto all = read_cmdline();
  if (!all.empty()) all.erase(all.begin());
  return all;
}

Status start_program(const std::string& program, const std::vector<std::string>& args) {
  int err = spawn_detached(program, args);
  if (err != 0) return Error{system_error_text(err)};
  return ok_status();
}

Status restart() {
  if (auto started = start_program(executable_path(), command_line_args()); !started) return started;
  exit_now(0);
}

namespace {

// The code the desktop shell's "open" answers: above 32 on success, else 2 file not found,
// 3 path not found, 5 access denied, 8 out of memory, 11 bad format, 0 anything else.
int shell_open_code(const std::string& program, const std::vector<std::string>& args) {
  struct stat info {};
  if (stat(program.c_str(), &info) != 0 && program.find('/') != std::string::npos) {
    return errno == ENOENT ? 2 : errno == ENOTDIR ? 3 : 5;
  }
  int err = spawn_detached(program, args);
  switch (err) {
    case 0: return 42;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM:
    case EAGAIN: return 8;
    case ENOEXEC: return 11;
    default: return 0;
  }
}

}  // namespace

Status shell_open(const std::string& program, const std::vector<std::string>& args) {
  const int code = shell_open_code(program, args);
  if (code > 32) return ok_status();
  return Error{shell_failure_text(code)};
}

void exit_now(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

void fatal_exit(std::string_view thread, std::string_view file, int line, std::string_view message) {
  report_fatal(thread, file, line, message);
  exit_now(kFatalExitCode);
}

}  // namespace brisalen::platform
