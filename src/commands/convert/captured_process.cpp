#include "commands/convert/captured_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <system_error>

#include "base/file_descriptor.hpp"

namespace brisalen::commands {

namespace {

struct Pipe {
  FileDescriptor read_end;
  FileDescriptor write_end;
};

// Close-on-exec, so a process started by another thread meanwhile never inherits them.
int open_pipe(Pipe& pipe) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
  pipe.read_end.reset(fds[0]);
  pipe.write_end.reset(fds[1]);
  return 0;
}

class SpawnSettings {
 public:
  SpawnSettings() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  ~SpawnSettings() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }

  int prepare(int stdout_fd, int stderr_fd) {
    if (int e = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0)) return e;
    if (int e = posix_spawn_file_actions_adddup2(&actions_, stdout_fd, STDOUT_FILENO)) return e;
    if (int e = posix_spawn_file_actions_adddup2(&actions_, stderr_fd, STDERR_FILENO)) return e;
    // Descriptors opened elsewhere without close-on-exec stay ours too.
    if (int e = posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1)) return e;
    // The host ignores SIGPIPE; the child starts with the usual signal state.
    sigset_t none;
    sigset_t to_default;
    sigemptyset(&none);
    sigemptyset(&to_default);
    sigaddset(&to_default, SIGPIPE);
    if (int e = posix_spawnattr_setsigmask(&attributes_, &none)) return e;
    if (int e = posix_spawnattr_setsigdefault(&attributes_, &to_default)) return e;
    return posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Reads both pipes until both close, so a child that fills one cannot stall on it.
void drain(FileDescriptor& out, FileDescriptor& err, std::string& captured_err) {
  std::array<char, 64 * 1024> buffer;
  while (out.get() >= 0 || err.get() >= 0) {
    std::array<pollfd, 2> watched = {pollfd{out.get(), POLLIN, 0}, pollfd{err.get(), POLLIN, 0}};
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return;  // the caller still reaps the child; what was captured stands
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
      if (watched[i].fd < 0 || watched[i].revents == 0) continue;
      FileDescriptor& source = i == 0 ? out : err;
      const ssize_t got = ::read(source.get(), buffer.data(), buffer.size());
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        source.reset();
        continue;
      }
      if (i == 1) captured_err.append(buffer.data(), static_cast<std::size_t>(got));
    }
  }
}

int reap(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }
  return status;
}

}  // namespace

CapturedRun run_captured(const std::vector<std::string>& argv) {
  CapturedRun run;
  Pipe out;
  Pipe err;
  if ((run.start_error = open_pipe(out)) != 0) return run;
  if ((run.start_error = open_pipe(err)) != 0) return run;

  SpawnSettings settings;
  if ((run.start_error = settings.prepare(out.write_end.get(), err.write_end.get())) != 0) return run;

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t child = -1;
  run.start_error = ::posix_spawnp(&child, args[0], settings.actions(), settings.attributes(), args.data(), environ);
  if (run.start_error != 0) return run;

  // Only the child may hold the write ends, or the pipes would never report their end.
  out.write_end.reset();
  err.write_end.reset();
  try {
    drain(out.read_end, err.read_end, run.standard_error);
  } catch (...) {
    // Closed read ends make a still-writing child end, so reaping it cannot hang.
    out.read_end.reset();
    err.read_end.reset();
    reap(child);
    throw;
  }
  out.read_end.reset();
  err.read_end.reset();
  run.wait_status = reap(child);
  return run;
}

}  // namespace brisalen::commands
