#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fmt/format.h>
#include <new>
#include <stdexcept>

#include "commands/files/files.hpp"
#include "commands/files/system_error.hpp"

namespace brisalen::commands {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

Error read_failure(int errnum) { return make_error(fmt::format("Failed to read file: {}", system_error_text(errnum))); }

// Reads into one buffer sized from the file's length; it grows only when the file grew meanwhile.
Result<host::Bytes> read_whole(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return read_failure(errno);
  host::Bytes bytes(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0));
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // Probe for more before growing, so a file whose length was right costs no reallocation.
      std::uint8_t probe = 0;
      const ssize_t got = ::read(fd, &probe, 1);
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        return read_failure(errno);
      }
      bytes.resize(bytes.size() + bytes.size() / 2 + 64 * 1024);
      bytes[filled++] = probe;
      continue;
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return read_failure(errno);
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace

Result<host::Bytes> read_local_file(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return read_failure(errno);
  try {
    return read_whole(file.get());
  } catch (const std::bad_alloc&) {
    // A file larger than memory fails the one call instead of ending the program.
    return read_failure(ENOMEM);
  } catch (const std::length_error&) {
    return read_failure(ENOMEM);
  }
}

}  // namespace brisalen::commands
