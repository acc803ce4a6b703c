#include "commands/upload/file_body.hpp"

#include <unistd.h>

#include <cerrno>

#include "base/system_error_text.hpp"
#include "base/whole_file.hpp"

namespace brisalen::commands {

namespace {

std::optional<std::size_t> read_at(int fd, std::uint64_t offset, std::span<std::uint8_t> into) {
  for (;;) {
    const ssize_t got = ::pread(fd, into.data(), into.size(), static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return std::nullopt;
  }
}

}  // namespace

Result<FileBody> FileBody::open(const std::string& path) {
  // Not waiting on open: a pipe goes to the whole-file read below, which waits for its writer as it always did.
  auto opened = open_without_waiting(path);
  if (!opened.ok()) return std::move(opened).take_error();
  FileBody body;
  if (!S_ISREG(opened->info.st_mode)) {
    auto whole = read_whole_file(path);
    if (!whole.ok()) return std::move(whole).take_error();
    body.whole_ = std::move(whole).value();
    return body;
  }
  // Read one byte now, so that a file that cannot be read fails before anything is sent.
  std::uint8_t probe = 0;
  const int fd = opened->file.get();
  if (opened->info.st_size > 0 && !read_at(fd, 0, {&probe, 1})) return Error{system_error_text(errno)};
  body.file_ = std::move(opened->file);
  body.length_ = static_cast<std::uint64_t>(opened->info.st_size);
  return body;
}

void FileBody::attach(net::HttpRequest& request) const {
  if (!file_.valid()) {
    request.body = whole_;
    return;
  }
  request.streamed_body = net::StreamedBody{
      length_,
      [fd = file_.get()](std::uint64_t offset, std::span<std::uint8_t> into) { return read_at(fd, offset, into); }};
}

}  // namespace brisalen::commands
