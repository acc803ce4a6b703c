/*
 * Reads a file whole into memory with POSIX calls, retrying reads cut short by a signal.
 */
#include "commands/upload/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "commands/files/system_error.hpp"

namespace brisalen::commands {

Result<std::vector<std::uint8_t>> read_whole_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Error{system_error_text(errno)};
  // Read straight into the result; one byte more than the size shows the end in one pass.
  struct stat info {};
  const bool sized = ::fstat(fd, &info) == 0 && info.st_size > 0;
  // A reported size of 1000 gives a buffer of 1001 bytes, so the read after the first 1000 returns
  // 0 with no resize; an unknown or zero size starts at 64 KiB.
  std::vector<std::uint8_t> bytes(sized ? static_cast<std::size_t>(info.st_size) + 1 : 65536);
  std::size_t used = 0;
  for (;;) {
    // Doubles when full, for files that outgrow their reported size or report none.
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Error{system_error_text(error)};
    }
    used += static_cast<std::size_t>(got);
  }
  ::close(fd);
  // Trims the spare capacity, so the result holds exactly the bytes read.
  bytes.resize(used);
  return bytes;
}

}  // namespace brisalen::commands
