#include "base/whole_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/c_string.hpp"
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

std::string size_text(std::uint64_t bytes) {
  constexpr std::uint64_t gib = std::uint64_t{1} << 30;
  return bytes % gib == 0 ? fmt::format("{} GiB", bytes / gib) : fmt::format("{} bytes", bytes);
}

Error too_large(std::uint64_t limit, std::uint64_t size) {
  return Error{fmt::format("larger than {} ({} bytes)", size_text(limit), size)};
}

// Reads an open file to its end, at most `limit` bytes. One buffer sized from the file's
// length; it grows only when the file grew meanwhile or reports no length (as /proc files
// do).
Result<Bytes> read_to_end(int fd, std::uint64_t length, std::uint64_t limit) {
  Bytes bytes(static_cast<std::size_t>(length));
  std::size_t filled = 0;
  for (;;) {
    ssize_t got = 0;
    if (filled == bytes.size()) {
      // Probe for more before growing, so a file whose length was right costs no reallocation.
      std::uint8_t probe = 0;
      if (int failure = read_into(fd, &probe, 1, got); failure != 0) return read_failure(failure);
      if (got == 0) break;
      if (filled + 1 > limit) return too_large(limit, filled + 1);
      const std::uint64_t grown = std::min<std::uint64_t>(bytes.size() + bytes.size() / 2 + 64 * 1024, limit);
      bytes.resize(static_cast<std::size_t>(grown));
      bytes[filled++] = probe;
      continue;
    }
    if (int failure = read_into(fd, bytes.data() + filled, bytes.size() - filled, got); failure != 0) {
      return read_failure(failure);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

std::string_view kind_of(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

}  // namespace

Result<Bytes> read_whole_file(const std::string& path) {
  if (holds_nul(path)) return read_failure(EINVAL);
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return read_failure(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return read_failure(errno);
  return read_to_end(file.get(), static_cast<std::uint64_t>(info.st_size > 0 ? info.st_size : 0), UINT64_MAX);
}

Result<OpenedFile> open_without_waiting(const std::string& path) {
  if (holds_nul(path)) return read_failure(EINVAL);
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  OpenedFile opened{FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY))};
  if (!opened.file.valid()) return read_failure(errno);
  if (::fstat(opened.file.get(), &opened.info) != 0) return read_failure(errno);
  if (S_ISDIR(opened.info.st_mode)) return read_failure(EISDIR);
  return opened;
}

Result<Bytes> read_regular_file(const std::string& path, std::uint64_t limit) {
  auto opened = open_without_waiting(path);
  if (!opened.ok()) return std::move(opened).take_error();
  const FileDescriptor& file = opened->file;
  const struct stat& info = opened->info;
  if (!S_ISREG(info.st_mode)) return Error{fmt::format("not a regular file ({})", kind_of(info.st_mode))};
  const auto length = static_cast<std::uint64_t>(info.st_size);
  if (length > limit) return too_large(limit, length);
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return read_failure(errno);
  return read_to_end(file.get(), length, limit);
}

}  // namespace brisalen
