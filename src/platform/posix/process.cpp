// Process facilities on POSIX systems: no window system involved.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/platform.hpp"

extern char** environ;

namespace brisalen::platform {

namespace {

std::vector<std::string> read_cmdline() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

std::string temp_dir() {
  std::error_code ec;
  auto dir = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : dir.string();
}

long process_id() { return static_cast<long>(getpid()); }

std::string executable_path() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

std::vector<std::string> command_line_args() {
  auto all = read_cmdline();
  if (!all.empty()) all.erase(all.begin());
  return all;
}

Status start_program(const std::string& program, const std::vector<std::string>& args) {
  int err = spawn_detached(program, args);
  if (err != 0) return Error{std::string(std::strerror(err)) + " (os error " + std::to_string(err) + ")"};
  return ok_status();
}

int shell_open(const std::string& program, const std::vector<std::string>& args) {
  struct stat info {};
  if (stat(program.c_str(), &info) != 0 && program.find('/') != std::string::npos) {
    return errno == ENOENT ? 2 : errno == ENOTDIR ? 3 : 5;
  }
  int err = spawn_detached(program, args);
  switch (err) {
    case 0:
      return 42;
    case ENOENT:
      return 2;
    case ENOTDIR:
      return 3;
    case EACCES:
    case EPERM:
      return 5;
    case ENOMEM:
    case EAGAIN:
      return 8;
    case ENOEXEC:
      return 11;
    default:
      return 0;
  }
}

void exit_now(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

}  // namespace brisalen::platform
