/*
 * Loops on write until the whole span is out, moving past each partial write and retrying only
 * after EINTR.
 */
#include "base/whole_write.hpp"

#include <unistd.h>

#include <cerrno>

namespace brisalen {

bool write_whole(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace brisalen
