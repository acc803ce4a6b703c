#include "base/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_descriptor.hpp"
#include "base/system_error_text.hpp"

namespace brisalen {

namespace {

Error read_failure(int errnum) { return Error{system_error_text(errnum)}; }

// Reads until the end, retrying interrupted reads; 0 or the errno of the failed read.
int read_into(int fd, void* buffer, std::size_t size, ssize_t& got) {
  for (;;) {
    got = ::read(fd, buffer, size);
    if (got >= 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

Result<Bytes> read_whole_file(const std::string& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return read_failure(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return read_failure(errno);

  // One buffer sized from the file's length; it grows only when the file grew meanwhile
  // or reports no length (as /proc files do).
  Bytes bytes(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0));
  std::size_t filled = 0;
  for (;;) {
    ssize_t got = 0;
    if (filled == bytes.size()) {
      // Probe for more before growing, so a file whose length was right costs no reallocation.
      std::uint8_t probe = 0;
      if (int failure = read_into(file.get(), &probe, 1, got); failure != 0) return read_failure(failure);
      if (got == 0) break;
      bytes.resize(bytes.size() + bytes.size() / 2 + 64 * 1024);
      bytes[filled++] = probe;
      continue;
    }
    if (int failure = read_into(file.get(), bytes.data() + filled, bytes.size() - filled, got); failure != 0) {
      return read_failure(failure);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace brisalen
